/*
 * Exposes weapon definitions and their decals to reflection, member by member. What is listed here
 * can be reached by name; the rest of a weapon exists only in its C++ object.
 */
#include "game_base/class_weapon.h"

#include "engine/core/reflect.h"

void ClassWeaponSkin::Reflect(eng::TypeBuilder<ClassWeaponSkin>& t) {
  t.Field("index", &ClassWeaponSkin::index);
  t.Field("texture", &ClassWeaponSkin::texture);
  t.Field("position", &ClassWeaponSkin::position);
  t.Field("rotation", &ClassWeaponSkin::rotation);
  t.Field("scale", &ClassWeaponSkin::scale);
}

// transform, shoot_point and weapon_skin are not registered, as they belong to one mounted copy.
// Clone copies the weapon_skin pointer, so an edit made through one copy's list shows in the other
// until one of them is given a list of its own.
void ClassWeapon::Reflect(eng::TypeBuilder<ClassWeapon>& t) {
  t.Field("index", &ClassWeapon::index);
  t.Field("price", &ClassWeapon::price);
  t.Field("name", &ClassWeapon::name);
  // The next three members are separate numberings and their values cannot be exchanged: a thrown
  // weapon is 3 in type, while grenades are 8 and 11 in type2.
  t.Field("type", &ClassWeapon::type);
  t.Field("type2", &ClassWeapon::type2);
  t.Field("type_inventory", &ClassWeapon::type_inventory);
  t.Field("fps_weapon", &ClassWeapon::fps_weapon);
  t.Field("fps_weapon_type", &ClassWeapon::fps_weapon_type);
  t.Field("bullet_type", &ClassWeapon::bullet_type);
  t.Field("muzzle_flash_effect", &ClassWeapon::muzzle_flash_effect);
  t.Field("impact", &ClassWeapon::impact);
  t.Field("projectile", &ClassWeapon::projectile);
  t.Field("zoom_fire", &ClassWeapon::zoom_fire);
  t.Field("auto_find_target", &ClassWeapon::auto_find_target);
  t.Field("reload", &ClassWeapon::reload);
  t.Field("post_shot", &ClassWeapon::post_shot);
  t.Field("prefab", &ClassWeapon::prefab);
  t.Field("bullet", &ClassWeapon::bullet);
  // A list of clips, whereas the reload sound below is a single path.
  t.Field("sound_shoot", &ClassWeapon::sound_shoot);
  t.Field("sound_reload", &ClassWeapon::sound_reload);
  t.Field("image", &ClassWeapon::image);
  t.Field("sprite", &ClassWeapon::sprite);
  t.Field("image_simple", &ClassWeapon::image_simple);
  t.Field("fire_volume", &ClassWeapon::fire_volume);
  t.Field("bullet_speed", &ClassWeapon::bullet_speed);
  t.Field("bullet_speed_up", &ClassWeapon::bullet_speed_up);
  t.Field("damage", &ClassWeapon::damage);
  t.Field("accuracy", &ClassWeapon::accuracy);
  t.Field("accuracy_index", &ClassWeapon::accuracy_index);
  t.Field("accuracy_max", &ClassWeapon::accuracy_max);
  t.Field("fire_rate", &ClassWeapon::fire_rate);
  t.Field("reload_timer", &ClassWeapon::reload_timer);
  t.Field("force", &ClassWeapon::force);
  t.Field("radius", &ClassWeapon::radius);
  t.Field("ray_range", &ClassWeapon::ray_range);
  t.Field("range", &ClassWeapon::range);
  t.Field("min_range", &ClassWeapon::min_range);
  t.Field("max_bullets", &ClassWeapon::max_bullets);
  t.Field("clips", &ClassWeapon::clips);
  t.Field("bullets_count", &ClassWeapon::bullets_count);
  t.Field("zoom", &ClassWeapon::zoom);
  t.Field("cross", &ClassWeapon::cross);
  t.Field("cross1", &ClassWeapon::cross1);
  // The rounds left, registered although it changes during play. Nothing here ties it to
  // max_bullets; both merely start at 30.
  t.Field("bullets", &ClassWeapon::bullets);
}
