/*
 * Describes a loadout to reflection, from the single weapon slot up to the whole record.
 */
#include "game_base/class_player_info.h"

#include "engine/core/reflect.h"

void ClassPlayerInfoWeapon::Reflect(eng::TypeBuilder<ClassPlayerInfoWeapon>& t) {
  t.Field("weapon", &ClassPlayerInfoWeapon::weapon);
  t.Field("clips", &ClassPlayerInfoWeapon::clips);
  t.Field("weapon_index", &ClassPlayerInfoWeapon::weapon_index);
}

void ClassPlayerInfo::Reflect(eng::TypeBuilder<ClassPlayerInfo>& t) {
  t.Field("team", &ClassPlayerInfo::team);
  t.Field("armor", &ClassPlayerInfo::armor);
  t.Field("helmet", &ClassPlayerInfo::helmet);
  t.Field("backpack", &ClassPlayerInfo::backpack);
  t.Field("armor_health", &ClassPlayerInfo::armor_health);
  t.Field("helmet_health", &ClassPlayerInfo::helmet_health);
  // An array of records: each of its three elements is described by
  // ClassPlayerInfoWeapon::Reflect, while grenade and inventory are arrays of plain ids.
  t.Field("weapon", &ClassPlayerInfo::weapon);
  t.Field("grenade", &ClassPlayerInfo::grenade);
  t.Field("inventory", &ClassPlayerInfo::inventory);
}
