#pragma once
// The game manager as the layers below it see it. The manager (sc_net_work) derives from it;
// characters, vehicles, weapons, the HUD, the windows and the city name its modes, steps and
// marker kinds through it.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class WorldRules : public eng::Behaviour {
  ENG_TYPE(WorldRules, eng::Behaviour)

 public:
  // Minimap marker kinds; a value indexes `mini_map_icon`.
  enum class EnumMMIcon {
    dellete = -2,
    none = -1,
    player = 0,
    arrow_green = 1,
    arrow_big_green = 2,
    arrow_red = 3,
    arrow_big_red = 4,
    man = 5,
    arrow_empty_green = 6,
    arrow_empty_red = 7,
    player_arrow = 8,
    flag = 9,
    taxi = 10,
    ambulance = 11,
    arrow_down_big_green = 12,
    arrow_psheno = 13,
    arrow_kukuruza = 14,
    arrow_cube_green = 15,
    garbage = 16,
    arrow_circle_green = 17,
    barrel = 18,
    stocks = 19,
    boxes = 20,
    wheels = 21,
    stock_psheno = 22,
    jar_0 = 23,
    big_green = 24,
    big_blue = 25,
    helicopter = 26,
    icon_rip = 27
  };

  enum class EnumMod {
    Standart = 0,
    Bomb = 1,
    CaptureFlag = 2,
    Revival = 3,
    WeaponTournament = 4,
    WeaponRain = 5,
    RandomWeapon = 6,
    SniperDuel = 7,
    SniperTournament = 8,
    Training = 9,
    CapturePoint = 10,
  };
  enum class EnumGameStep { start = 0, buy = 1, play = 2, end = 3, restart = 4 };

 protected:
  WorldRules() = default;
};

template <>
struct eng::EnumNames<WorldRules::EnumMod> {
  static constexpr std::array<std::pair<std::string_view, int>, 11> kNames{{
      {"Standart", 0},
      {"Bomb", 1},
      {"CaptureFlag", 2},
      {"Revival", 3},
      {"WeaponTournament", 4},
      {"WeaponRain", 5},
      {"RandomWeapon", 6},
      {"SniperDuel", 7},
      {"SniperTournament", 8},
      {"Training", 9},
      {"CapturePoint", 10},
  }};
};

template <>
struct eng::EnumNames<WorldRules::EnumGameStep> {
  static constexpr std::array<std::pair<std::string_view, int>, 5> kNames{{
      {"start", 0},
      {"buy", 1},
      {"play", 2},
      {"end", 3},
      {"restart", 4},
  }};
};
