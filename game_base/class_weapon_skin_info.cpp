/*
 * Binds the decals on sale and the decal editor's weapon models to their reflected names.
 */
#include "game_base/class_weapon_skin_info.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

void ClassWeaponSkinInfo::Reflect(eng::TypeBuilder<ClassWeaponSkinInfo>& t) {
  t.Field("res_name", &ClassWeaponSkinInfo::res_name);
  t.Field("price", &ClassWeaponSkinInfo::price);
  t.Field("scale", &ClassWeaponSkinInfo::scale);
}

void ClassWeaponSkinResources::Reflect(eng::TypeBuilder<ClassWeaponSkinResources>& t) {
  // A reference to a live transform, empty until the model is made. The header only
  // forward-declares eng::Transform; the include above supplies the full type.
  t.Field("transform", &ClassWeaponSkinResources::transform);
  t.Field("res_name", &ClassWeaponSkinResources::res_name);
  t.Field("name", &ClassWeaponSkinResources::name);
  t.Field("weapon_index", &ClassWeaponSkinResources::weapon_index);
  t.Field("weapon_index2", &ClassWeaponSkinResources::weapon_index2);
  t.Field("offset_pos", &ClassWeaponSkinResources::offset_pos);
  t.Field("offset_rot", &ClassWeaponSkinResources::offset_rot);
}
