#pragma once
// The game manager of a map scene. Only what the world registry reads and calls so far.
#include <array>
#include <string_view>
#include <utility>

#include "ads/scene_ads.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/class_player_info.h"
#include "game/sc_player_network.h"
#include "windows/sc_windows.h"

class sc_info;

class sc_net_work : public eng::Behaviour {
  ENG_TYPE(sc_net_work, eng::Behaviour)

 public:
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
  enum class EnumRadio { Damage = 0, ControllPoint = 1, BombPlanted = 2, BombDiffused = 3 };

  eng::Ref<SceneAds> scene_ads;
  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_player_network> my_player_info;
  ClassPlayerInfo player_current_info;
  // The player's rank, an index into the catalogue's rank table.
  int rank = 0;

  // A radio voice line with a chance in percent.
  void Radio(EnumRadio _radio, int _procent, bool _important) {}
  // This peer runs the rules of a room; never offline.
  bool IsMasterClient() const { return false; }

  static void Reflect(eng::TypeBuilder<sc_net_work>& t);
};

template <>
struct eng::EnumNames<sc_net_work::EnumMod> {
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
