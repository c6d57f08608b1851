#pragma once
// A weapon definition of the catalogue; every holder gets its own copy.
#include <string>

#include "engine/core/type_info.h"

class ClassWeapon {
  ENG_RECORD(ClassWeapon)

 public:
  int index = 0;
  int price = 100;
  std::string name;
  // Kind of weapon; 3 is a charge weapon.
  int type = 0;
  // Picture of the weapon for the HUD.
  std::string sprite;
  // Rounds in the clip (above 1000: endless) and clips left.
  int bullets = 0;
  int clips = 0;
  // The weapon seeks vehicles (lock-on).
  bool auto_find_target = false;

  // A member-wise copy for a new holder.
  ClassWeapon Clone() const { return *this; }

  static void Reflect(eng::TypeBuilder<ClassWeapon>& t);
};
