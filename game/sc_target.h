#pragma once
// A shooting target of the training course. It stands (Idle) until a hit or a blast knocks it
// over; fallen (Closed) it is frozen and marked `killed` for the training rules; five seconds
// later it is released (Open) and stands Idle again once upright. A target with a rigid body is
// knocked and raised by the physics and the scene's joints; one without turns itself about its
// local x axis, down to `fall_angle` and back up. Each hit shows on the HUD's target panel.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class Rigidbody;
}
class WorldAssets;

class sc_target : public eng::Behaviour {
  ENG_TYPE(sc_target, eng::Behaviour)

 public:
  enum class EnumCondition { Idle = 0, Closed = 1, Open = 2 };
  static constexpr float kReopenSeconds = 5;
  static constexpr float kPanelSeconds = 5;

  eng::Ref<WorldAssets> script_game;
  EnumCondition condition = EnumCondition::Idle;
  // Degrees: below this tilt the target counts as fallen.
  float closed_angle = -45;
  // From the object's position to the face's lower-left corner as the panel shows it.
  eng::Vector3 offset_pos;
  // Width and height of the face, metres.
  eng::Vector2 size{1, 1};
  bool killed = false;
  eng::Ref<eng::Transform> arrow;
  // Without a rigid body: the tilt a knocked target falls to, and how fast it turns (deg/s).
  float fall_angle = -85;
  float turn_speed = 300;
  bool falling = false;

  void Update() override;

  // A shot hit the target at `point`: the hit goes to the HUD's target panel and knocks it.
  void AddPoint(const eng::Vector3& point);
  // A blast or a hit pushes a standing target over.
  void Knock();
  void Closed();
  void Open();
  void Idle();
  // The local x Euler angle, -180..180.
  float Tilt() const;
  // Where `point` lands on the panel, in face widths and heights from its lower-left corner.
  eng::Vector2 PanelPoint(const eng::Vector3& point) const;

  static void Reflect(eng::TypeBuilder<sc_target>& t);

 private:
  eng::Rigidbody* Body() const;
  void TurnTowards(float angle, float dt);
  void ShowOnPanel(const eng::Vector3& point);
};
