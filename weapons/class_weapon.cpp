#include "weapons/class_weapon.h"

#include "engine/core/reflect.h"

void ClassWeapon::Reflect(eng::TypeBuilder<ClassWeapon>& t) {
  t.Field("index", &ClassWeapon::index);
  t.Field("price", &ClassWeapon::price);
  t.Field("name", &ClassWeapon::name);
}
