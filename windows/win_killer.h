#pragma once
// The killer window (window 28), open for the few seconds after the local player's death while
// the camera looks at the killer: the killer's rank, a bot killer's name, and what he killed
// with. The cross turns.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class gui_label;
class sc_player_network;
class sc_windows;

class win_killer : public eng::Behaviour {
  ENG_TYPE(win_killer, eng::Behaviour)

 public:
  // Degrees a second the cross turns.
  static constexpr float kCrossSpeed = 10;
  // A killer's weapon number from here on names a kill picture instead of a weapon.
  static constexpr int kKillPictures = 100;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_label> lab_name;
  eng::Ref<gui_label> lab_weapon;
  eng::Ref<gui_label> lab_rank;
  eng::Ref<gui_label> lab_cross;

  void Update() override;
  void Activate();

  static void Reflect(eng::TypeBuilder<win_killer>& t);

 private:
  void ShowName(const sc_player_network& killer);
  void ShowRank(const sc_player_network& killer);
  void ShowWeapon(const sc_player_network& killer);
};
