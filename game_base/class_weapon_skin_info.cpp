#include "game_base/class_weapon_skin_info.h"

#include "engine/core/reflect.h"

void ClassWeaponSkinInfo::Reflect(eng::TypeBuilder<ClassWeaponSkinInfo>& t) {
  t.Field("res_name", &ClassWeaponSkinInfo::res_name);
  t.Field("price", &ClassWeaponSkinInfo::price);
  t.Field("scale", &ClassWeaponSkinInfo::scale);
}
