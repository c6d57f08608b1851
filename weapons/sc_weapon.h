#pragma once
// The weapons of one armed character: the carried copies, the current one, spread and pose.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "weapons/class_weapon.h"

class sc_weapon : public eng::Behaviour {
  ENG_TYPE(sc_weapon, eng::Behaviour)

 public:
  std::vector<ClassWeapon> weapon;
  int current_weapon = 0;
  // Current spread of the aim.
  float accuracy = 0;
  bool fight_pos = false;
  bool reload = false;
  // Aim zoom asked by the controller.
  bool zoom = false;
  // Shots asked for since the start (the firing rules count them).
  int shots_asked = 0;
  // The lock-on target of a seeking weapon; none when nothing is locked.
  eng::Ref<eng::Object> target;
  // The hand weapon model.
  eng::Ref<eng::Object> weapon_ob;

  // The weapon in hand, or null without weapons.
  const ClassWeapon* Current() const;
  ClassWeapon* Current();
  void NextWeapon();
  void PreviousWeapon();
  void Reload();
  // Asks for a shot with the given charge.
  void Shot(float power);
  // Shows or hides the hand weapon model.
  void ShowWeapon();

  static void Reflect(eng::TypeBuilder<sc_weapon>& t);
};
