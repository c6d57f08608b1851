#pragma once
// The spawn point choice (window 3), opened by the loadout window in the control point mode:
// the map seen from above with the control points marked in their holders' colours. A tap or
// click on the map picks the own team's control point nearest to it, the marker stands on the
// chosen one, and the continue button spawns the player there.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng
class MatchRules;
class WorldRules;
class gui_button2;
class sc_windows;

class win_spawn : public eng::Behaviour {
  ENG_TYPE(win_spawn, eng::Behaviour)

 public:
  // Farthest a tap's ray reaches, and the distance no point is nearer than.
  static constexpr float kReach = 5000;
  // The camera frames the points with this margin, metres.
  static constexpr float kMargin = 25;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_button2> but_continue;
  eng::Ref<eng::Camera> main_camera;
  eng::Ref<eng::Object> icon_ob;
  eng::Ref<eng::Object> spawn_point;
  std::vector<int> icon_index;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void Activate();
  // Picks the own control point nearest to the map point under screen point (x, y), origin at
  // the bottom left.
  void FindSpawn(float x, float y, float z);
  // The screen point of the last touch that began this frame, or (0, 0, 0).
  eng::Vector3 Touch() const;

  static void Reflect(eng::TypeBuilder<win_spawn>& t);

 private:
  MatchRules* Match() const;
  int Team() const;
  void ShowMinimap(bool shown);
  void KeepHeldPoint(MatchRules& match);
  // Puts the camera above the control points, looking down, with all of them in view.
  void FrameMap(const MatchRules& match);
  void TakeTap();
  void MoveMarker(const MatchRules& match);
};
