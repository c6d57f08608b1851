#pragma once
// A weapon decal that the menu sells.
#include <string>

#include "engine/core/type_info.h"

class ClassWeaponSkinInfo {
  ENG_RECORD(ClassWeaponSkinInfo)

 public:
  // Resource path of the decal texture, loaded on first use.
  std::string res_name;
  // Price in the menu currency.
  int price = 100;
  // Initial size of the decal in the editor.
  float scale = 1;

  static void Reflect(eng::TypeBuilder<ClassWeaponSkinInfo>& t);
};
