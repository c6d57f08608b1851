/*
 * Lists the fields of a weapon definition for reflection; Clone copies the object itself, so it
 * does not depend on this list.
 */
#include "weapons/class_weapon.h"

#include "engine/core/reflect.h"

void ClassWeapon::Reflect(eng::TypeBuilder<ClassWeapon>& t) {
  t.Field("index", &ClassWeapon::index);
  t.Field("price", &ClassWeapon::price);
  t.Field("name", &ClassWeapon::name);
  t.Field("type", &ClassWeapon::type);
  t.Field("sprite", &ClassWeapon::sprite);
  t.Field("bullets", &ClassWeapon::bullets);
  t.Field("clips", &ClassWeapon::clips);
  t.Field("auto_find_target", &ClassWeapon::auto_find_target);
}
