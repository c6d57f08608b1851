#pragma once
// A weapon decal that the menu sells, and a weapon model of the menu's decal editor.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}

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

// One weapon model of the decal editor: its first-person model, shown name, and the weapon
// whose decals are edited and saved.
class ClassWeaponSkinResources {
  ENG_RECORD(ClassWeaponSkinResources)

 public:
  // The model, made on first use.
  eng::Ref<eng::Transform> transform;
  std::string res_name;
  std::string name;
  // Catalogue id of the weapon (the saved keys' number).
  int weapon_index = 0;
  // The sub-model shown.
  int weapon_index2 = 0;
  // Added to the model's own local position and Euler angles.
  eng::Vector3 offset_pos;
  eng::Vector3 offset_rot;

  static void Reflect(eng::TypeBuilder<ClassWeaponSkinResources>& t);
};
