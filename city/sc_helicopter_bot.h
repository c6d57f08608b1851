#pragma once
// The AI pilot of a helicopter whose pilot seat holds a computer-controlled character: it writes
// the helicopter's turn, forward flight and altitude command to fly toward a point or a followed
// object, climbs to a minimum height first, keeps that height over the ground and climbs over
// what it sees ahead. Its fuel never runs out. The police pilot gives it its targets.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}
class WorldAssets;
class sc_vehicle;

class sc_helicopter_bot : public eng::Behaviour {
  ENG_TYPE(sc_helicopter_bot, eng::Behaviour)

 public:
  static constexpr float kHeightRate = 10;
  static constexpr float kTurnDivisor = 40;
  static constexpr float kCruise = 0.5f;
  static constexpr float kArrived = 20;
  static constexpr float kClimbOver = 10;
  static constexpr float kHoverObstacle = 35;
  static constexpr int kRefuelBelow = 9;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::Transform> target_transform;
  bool target = false;
  eng::Vector3 target_position;
  float min_height = 15;
  float height = 0;
  float target_distance = 0;
  float target_distance_single = 0;
  eng::Vector3 target_direction;
  eng::Vector3 transform_direction;
  eng::Vector3 target_angle;

  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_helicopter_bot>& t);

 private:
  void Fly(sc_vehicle& v, float dt);
  void Head(sc_vehicle& v);
  void PickHeight(sc_vehicle& v);
  // The nearest hit along the ray that is not part of the helicopter itself; triggers ignored.
  bool RayPastSelf(const eng::Vector3& from, const eng::Vector3& dir, float length,
                   eng::Vector3* point, float* distance) const;
};
