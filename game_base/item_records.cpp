/*
 * Ties the fields of the item, wearable, ammunition, licence and owned-vehicle records to string
 * names. Each function describes its type once through member pointers and needs no instance. The
 * first string is the outside name of a field and is independent of the member's C++ name, so
 * renaming a member does not rename the field.
 */
#include "game_base/item_records.h"

void ClassTakeObject::Reflect(eng::TypeBuilder<ClassTakeObject>& t) {
  t.Field("index", &ClassTakeObject::index);
  t.Field("name", &ClassTakeObject::name);
  // The enum's values have text names in the header's EnumNames table; a new enumerator needs an
  // entry there and a larger array size.
  t.Field("type", &ClassTakeObject::type);
  t.Field("use", &ClassTakeObject::use);
  t.Field("price", &ClassTakeObject::price);
  t.Field("add_health", &ClassTakeObject::add_health);
  t.Field("add_power", &ClassTakeObject::add_power);
  t.Field("add_satiety", &ClassTakeObject::add_satiety);
  t.Field("add_drink_effect", &ClassTakeObject::add_drink_effect);
  t.Field("anim", &ClassTakeObject::anim);
  t.Field("scale", &ClassTakeObject::scale);
  t.Field("walk", &ClassTakeObject::walk);
  t.Field("in_car", &ClassTakeObject::in_car);
  t.Field("drop", &ClassTakeObject::drop);
  t.Field("drop_death", &ClassTakeObject::drop_death);
  t.Field("fps", &ClassTakeObject::fps);
  t.Field("select_weapon", &ClassTakeObject::select_weapon);
  t.Field("obj", &ClassTakeObject::obj);
  t.Field("image", &ClassTakeObject::image);
  t.Field("sprite", &ClassTakeObject::sprite);
  t.Field("bone", &ClassTakeObject::bone);
  t.Field("sound_take", &ClassTakeObject::sound_take);
  t.Field("sound_drop", &ClassTakeObject::sound_drop);
  t.Field("sound_use", &ClassTakeObject::sound_use);
}

void ClassArmor::Reflect(eng::TypeBuilder<ClassArmor>& t) {
  t.Field("index", &ClassArmor::index);
  t.Field("res_image", &ClassArmor::res_image);
  t.Field("name", &ClassArmor::name);
  t.Field("price", &ClassArmor::price);
  t.Field("res_armor", &ClassArmor::res_armor);
  // By the header's rule of dividing damage by defence × 0.1, a value of 20 halves a hit, 10
  // leaves it unchanged and 5 doubles it.
  t.Field("defence", &ClassArmor::defence);
  t.Field("health", &ClassArmor::health);
}

void ClassBulletType::Reflect(eng::TypeBuilder<ClassBulletType>& t) {
  t.Field("image", &ClassBulletType::image);
  t.Field("sprite", &ClassBulletType::sprite);
  t.Field("price", &ClassBulletType::price);
}

void ClassLicense::Reflect(eng::TypeBuilder<ClassLicense>& t) {
  t.Field("have", &ClassLicense::have);
  t.Field("index", &ClassLicense::index);
  t.Field("price", &ClassLicense::price);
  t.Field("image", &ClassLicense::image);
}

void ClassSaveCar::Reflect(eng::TypeBuilder<ClassSaveCar>& t) {
  t.Field("index", &ClassSaveCar::index);
  // A plain integer, unlike the eng::Color fields of the country and team records.
  t.Field("color", &ClassSaveCar::color);
  t.Field("health", &ClassSaveCar::health);
  t.Field("nitro", &ClassSaveCar::nitro);
  t.Field("gas", &ClassSaveCar::gas);
}
