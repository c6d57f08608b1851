#pragma once
// Things a player can carry, wear, use as ammunition, hold a right to or own during a game.
#include <string>

#include "engine/core/reflect.h"
#include "game_base/asset_paths.h"
#include "game_base/resource_handles.h"
#include "game_base/sc_class.h"

// A carried or usable item; catalogue entry n is item number n, and 0 means nothing.
class ClassTakeObject {
  ENG_RECORD(ClassTakeObject)

 public:
  enum class EnumObjectType { none = 0, flag = 1, bomb = 2 };

  int index = 0;
  std::string name;
  EnumObjectType type = EnumObjectType::none;
  // 1: a consumable.
  int use = 0;
  int price = 0;
  int add_health = 0;
  int add_power = 0;
  int add_satiety = 0;
  float add_drink_effect = 0;
  // The character animator's integer "object" while carried.
  int anim = 0;
  // Size class: 0 or 1 fits an inventory slot.
  int scale = 0;
  bool walk = false;
  bool in_car = false;
  bool drop = false;
  bool drop_death = false;
  bool fps = false;
  bool select_weapon = false;
  eng::TemplateRef obj;
  TexturePath image;
  SpritePath sprite;
  sc_class::EnumObjectBone bone = sc_class::EnumObjectBone::spine;
  AudioClipPath sound_take;
  AudioClipPath sound_drop;
  AudioClipPath sound_use;

  static void Reflect(eng::TypeBuilder<ClassTakeObject>& t);
};

template <>
struct eng::EnumNames<ClassTakeObject::EnumObjectType> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"none", 0}, {"flag", 1}, {"bomb", 2}}};
};

// A wearable: armour vest, helmet or backpack; catalogue entry n is wearable n, 0 none.
class ClassArmor {
  ENG_RECORD(ClassArmor)

 public:
  int index = 0;
  ResourcesTexture res_image;
  std::string name;
  int price = 0;
  ResourcesTransform res_armor;
  // A hit on the covered part divides the damage by defence × 0.1.
  int defence = 0;
  int health = 0;

  static void Reflect(eng::TypeBuilder<ClassArmor>& t);
};

// An ammunition kind.
class ClassBulletType {
  ENG_RECORD(ClassBulletType)

 public:
  TexturePath image;
  SpritePath sprite;
  int price = 0;

  static void Reflect(eng::TypeBuilder<ClassBulletType>& t);
};

// A job licence.
class ClassLicense {
  ENG_RECORD(ClassLicense)

 public:
  bool have = false;
  int index = 0;
  int price = 0;
  TexturePath image;

  static void Reflect(eng::TypeBuilder<ClassLicense>& t);
};

// A vehicle owned during the current game.
class ClassSaveCar {
  ENG_RECORD(ClassSaveCar)

 public:
  int index = 0;
  int color = 0;
  int health = 0;
  int nitro = 0;
  int gas = 0;

  static void Reflect(eng::TypeBuilder<ClassSaveCar>& t);
};
