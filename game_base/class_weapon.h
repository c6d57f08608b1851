#pragma once
// A weapon definition of the catalogue; every holder gets its own copy (Clone).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/type_info.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"

namespace eng {
class Transform;
}

// One decal placed on a weapon.
class ClassWeaponSkin {
  ENG_RECORD(ClassWeaponSkin)

 public:
  int index = 0;
  TexturePath texture;
  eng::Vector3 position;
  eng::Vector3 rotation;
  float scale = 1;

  static void Reflect(eng::TypeBuilder<ClassWeaponSkin>& t);
};

// A decal list; copies of a weapon may share one list object.
using WeaponSkinList = std::shared_ptr<std::vector<ClassWeaponSkin>>;

class ClassWeapon {
  ENG_RECORD(ClassWeapon)

 public:
  // Catalogue id: entry i of the catalogue has index i. Travels over the network and is the
  // kill-credit weapon code.
  int index = 0;
  int price = 100;
  std::string name;
  // Pose number of the animator's "weapon"; 3 is a thrown weapon, 4 a random first-person shot.
  int type = 0;
  // Category; 8 and 11 are grenades.
  int type2 = 0;
  // Inventory kind: a replacing pick-up takes the slot of the first weapon of the same kind.
  int type_inventory = 2;
  int fps_weapon = 0;
  int fps_weapon_type = 0;
  int bullet_type = 0;
  // Muzzle flash effect number; 0 is none.
  int muzzle_flash_effect = 0;
  // Hit effect number within every surface kind's effect list.
  int impact = 0;
  bool projectile = false;
  bool zoom_fire = false;
  bool auto_find_target = false;
  bool reload = true;
  // The firing animation releases the shot.
  bool post_shot = false;
  // Third-person model, and the tracer (or projectile) template.
  eng::TemplateRef prefab;
  eng::TemplateRef bullet;
  std::vector<AudioClipPath> sound_shoot;
  AudioClipPath sound_reload;
  TexturePath image;
  SpritePath sprite;
  TexturePath image_simple;
  float fire_volume = 0.3f;
  float bullet_speed = 600;
  float bullet_speed_up = 0.1f;
  float damage = 30;
  // Base spread in degrees, the spread each shot adds, and its ceiling above the movement spread.
  float accuracy = 1;
  float accuracy_index = 0.1f;
  float accuracy_max = 2;
  // Seconds between two shots, and from the start of a reload to the refill.
  float fire_rate = 0.1f;
  float reload_timer = 1;
  float force = 10000;
  float radius = 10;
  int ray_range = 1000;
  // Distances at which a bot takes an enemy for this weapon, whole metres.
  int range = 100;
  int min_range = 0;
  int max_bullets = 30;
  int clips = 3;
  // Rays of one shot (pellets).
  int bullets_count = 1;
  int zoom = 60;
  int cross = 0;
  int cross1 = 0;

  // Runtime: the mounted model of this copy and its "shoot_point" child.
  eng::Ref<eng::Transform> transform;
  eng::Ref<eng::Transform> shoot_point;
  // Runtime: bullets left in the magazine (above 1000: endless).
  int bullets = 30;
  // Runtime: the decals of this copy.
  WeaponSkinList weapon_skin = std::make_shared<std::vector<ClassWeaponSkin>>();

  // A member-wise copy: numbers and flags copied; templates, clips, textures, the mounted model
  // and the decal list shared.
  ClassWeapon Clone() const { return *this; }

  static void Reflect(eng::TypeBuilder<ClassWeapon>& t);
};
