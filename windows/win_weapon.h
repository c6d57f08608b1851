#pragma once
// The weapon choice (window 25): the living local character's weapons on an arc; touching one
// makes it the current weapon and returns to the HUD.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WorldRules;
class gui_weapon_new;
class sc_man;
class sc_windows;

class win_weapon : public eng::Behaviour {
  ENG_TYPE(win_weapon, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_weapon_new> inventory_weapon;

  void Update() override;
  void Activate();

  static void Reflect(eng::TypeBuilder<win_weapon>& t);

 private:
  sc_man* LivingMan();
  // The arc shows the character's weapons as they are this frame, their ammunition included.
  void ShowWeapons(const sc_man& man);
  void Close();
};
