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

  // A member-wise copy for a new holder.
  ClassWeapon Clone() const { return *this; }

  static void Reflect(eng::TypeBuilder<ClassWeapon>& t);
};
