#pragma once
// A weapon crate of mode WeaponRain, carrying a dropped-weapon pickup. Only what the game
// manager's crate placement sets so far; the crate's flight and landing are grown with the
// supply aircraft.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class WorldAssets;
class sc_weapon_network;

class sc_drop_object : public eng::Behaviour {
  ENG_TYPE(sc_drop_object, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Fly = 1, Drop = 2, Dropped = 3 };

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_weapon_network> script_weapon;
  EnumCondition condition = EnumCondition::None;

  void SetCondition(EnumCondition _condition) { condition = _condition; }

  static void Reflect(eng::TypeBuilder<sc_drop_object>& t);
};

template <>
struct eng::EnumNames<sc_drop_object::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{{
      {"None", 0},
      {"Fly", 1},
      {"Drop", 2},
      {"Dropped", 3},
  }};
};
