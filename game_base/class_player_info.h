#pragma once
// A participant's loadout: team, wearables, three weapon slots, grenades and items.
#include <array>

#include "engine/core/type_info.h"

// One weapon slot of a loadout.
class ClassPlayerInfoWeapon {
  ENG_RECORD(ClassPlayerInfoWeapon)

 public:
  // Weapon id, 0 none.
  int weapon = 0;
  // Spare magazines.
  int clips = 0;
  int weapon_index = 0;

  static void Reflect(eng::TypeBuilder<ClassPlayerInfoWeapon>& t);
};

class ClassPlayerInfo {
  ENG_RECORD(ClassPlayerInfo)

 public:
  static constexpr size_t kGrenades = 7;
  static constexpr size_t kItems = 6;

  // Team number, -1 for a spectator.
  int team = 0;
  int armor = 0;
  int helmet = 0;
  int backpack = 0;
  int armor_health = 0;
  int helmet_health = 0;
  // Indexed by the weapon's inventory type 0, 1, 2.
  std::array<ClassPlayerInfoWeapon, 3> weapon{};
  // Grenade weapon ids, one per grenade carried, 0 empty.
  std::array<int, kGrenades> grenade{};
  // Item ids, 0 empty.
  std::array<int, kItems> inventory{};

  static void Reflect(eng::TypeBuilder<ClassPlayerInfo>& t);
};
