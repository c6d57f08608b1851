#pragma once
// The game manager as the layers below it see it: the state they read (mode, step, the
// participants, the proximity scan, money and rank) and the operations they call (respawns,
// deaths, scores, the local player's character and map icons). The manager, sc_net_work,
// derives from it and registers itself as the runtime's WorldRules service when attached;
// characters, vehicles, weapons, the HUD, the windows and the city reach it through their
// `script_network` reference or `WorldRules::Of`, and never include the manager's header.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game_base/class_player_info.h"
#include "game_base/mode_goals.h"
#include "game_base/resource_handles.h"

namespace eng {
class Object;
}
class ClassCountry;
class ClassLog;
class ClassGameMod;
class WindowOpener;
class sc_language;
class sc_man;
class sc_mp_icon;
class sc_player_network;
class sc_area;
class sc_vehicle;
class sc_vehicle_collider;
class sc_factory;
namespace eng {
class Template;
struct Quaternion;
}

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

  // The manager registered with the runtime of `component`'s scene, or null.
  static WorldRules* Of(const eng::Component& component);

  // --- State read below the manager.
  EnumMod type_mod = EnumMod::Standart;
  EnumGameStep game_step = EnumGameStep::start;
  float re_spawn_timer_max = 10;
  // Length of the buy phase, seconds.
  int buy_time = 5;
  // Skill of the bots, 1 to 10.
  int bot_difficulty = 5;
  bool drop_weapon = false;
  float mini_map_scale = 1;
  // Every participant, and the local one's record.
  std::vector<eng::Ref<sc_player_network>> player_info;
  eng::Ref<sc_player_network> my_player_info;
  // The local player's character, the loadout of its next spawn and the character model of it.
  eng::Ref<sc_man> script_man;
  ClassPlayerInfo player_current_info;
  int current_man = 0;
  // Character templates by character model number; the loadout window's preview copies them.
  std::vector<ClassResourcesObject> man_res;
  // The pocket: carried-object catalogue indices the market and the HUD store, 0 empty; made
  // anew with each new loadout.
  std::array<int, ClassPlayerInfo::kItems> inventory{};
  eng::Ref<sc_language> script_language;
  eng::Ref<WindowOpener> script_windows;
  // Proximity scan results of the local character.
  eng::Ref<sc_vehicle> near_vehicle;
  int near_place = 0;
  eng::Ref<eng::Object> near_object;
  eng::Ref<eng::Object> near_weapon;
  // The vehicle whose trunk is within reach.
  eng::Ref<sc_vehicle> near_baggage_vehicle;
  // The local player's body needs, 0..100.
  float power = 100;
  float satiety = 100;
  // Object templates by object kind (carried objects, cargo).
  std::vector<eng::TemplateRef> objects;
  // Minimap markers in use and released ones waiting for reuse.
  std::vector<eng::Ref<sc_mp_icon>> pool_mm_icon_u;
  std::vector<eng::Ref<sc_mp_icon>> pool_mm_icon_f;
  // The money total, rank and minutes played of this game.
  int money = 0;
  int rank = 0;
  // Progress towards the next rank.
  int rank_score = 0;
  int play_timer_min = 0;

  // --- Rules of the running game.
  // Rules of the current mode, or null when the scene has none for it.
  virtual const ClassGameMod* CurrentMod() const = 0;
  // The team's country record, or null.
  virtual const ClassCountry* TeamCountry(int team) const = 0;
  // The team's colour, or null for a team the game does not have.
  virtual const eng::Color* TeamColor(int team) const = 0;
  virtual int TeamCount() const = 0;
  // The team's score (round wins or tickets) and the control points it holds; 0 for a team the
  // game does not have.
  virtual int TeamScore(int /*team*/) const { return 0; }
  virtual int TeamControllPoints(int /*team*/) const { return 0; }
  // The characters of the team in the world registry's team lists.
  virtual int TeamManCount(int /*team*/) const { return 0; }
  // The chat log, oldest line first.
  virtual const std::vector<ClassLog>& ChatLog() const;

  // --- The mode's goals, as the bot brain reads them.
  // The patrol areas of the map.
  virtual const std::vector<eng::Ref<sc_area>>& PatrolAreas() const = 0;
  // The spawn areas of the team's base; null for a team the game does not have.
  virtual const std::vector<eng::Ref<sc_area>>* TeamSpawnAreas(int team) const = 0;
  // The bomb sites' positions.
  virtual std::vector<eng::Vector3> BombSites() const = 0;
  virtual BombGoal Bomb() const = 0;
  // The flag of the team's base.
  virtual FlagGoal TeamFlag(int team) const = 0;
  virtual std::vector<ControllPointGoal> ControllPoints() const = 0;

  // --- What the characters report.
  virtual void ReSpawnPlayer(sc_man& _man) = 0;
  virtual void ReSpawnBot(sc_man& _man) = 0;
  virtual void AddScore(sc_man& _man) = 0;
  virtual void PlayerDeath(sc_man& _man) = 0;
  virtual void AddRankScore(int _score) = 0;
  virtual void SetKiller(sc_player_network& _killer) = 0;
  virtual void SpawnMe(bool replace, int replace_man) = 0;
  virtual void Save() = 0;
  // Adds `_money` to the money total (negative for a purchase), shows the money label `_type`
  // and plays the money sound with `_sound`; `_max` and `_max_money` have no effect.
  virtual void AddMoney(int _money, int _type, bool _sound, bool _max, int _max_money) = 0;
  // Whether the money total covers `_price`; when it does not and `_window` is set, the
  // not-enough-money help shows.
  virtual bool CheckMoney(int _price, bool _window) = 0;
  // A fresh loadout for the loadout's team, as the mode gives it.
  virtual void ResetPlayerInfo() = 0;
  // May move the local player to a smaller team before the team list is shown.
  virtual void StartBalance() = 0;
  // The character's minimap marker and radar icon: created once, shown by the team rule; and
  // given back when the character goes.
  virtual void UpdateMapIcons(sc_man& _man) = 0;
  virtual void ReleaseMapIcons(sc_man& _man) = 0;
  // A character took the driver's seat of `_vehicle` on the peer that simulates it: the local
  // player takes the wheel from an AI driver, anyone else gets one.
  virtual void SeatDriver(sc_vehicle& _vehicle, bool _own_player) = 0;
  // Developer key: the AI driver of the player's vehicle, if any, drives off as a racer.
  virtual void AutoDrive(sc_vehicle& _vehicle) = 0;
  // The manager's CreateObject as the characters use it: a loose world object standing for
  // carried object `_object`, networked unless `_network_false`; null when the kind has none.
  virtual eng::Object* CreateWorldObject(int _object, const eng::Vector3& _pos,
                                         const eng::Vector3& _rot, bool _network_false) = 0;
  // Removes a loose world object (one the local player took): over the network online.
  virtual void DestroyObject(eng::Object& _object) = 0;
  // The carried-object kind a loose world object stands for; 0 for anything else.
  virtual int ObjectType(const eng::Object& _object) const = 0;

  // --- What the city jobs order.
  // A placer that creates vehicle `_vehicle` at `_point` once the spot is free; null when the
  // vehicle number or the placer template is missing.
  virtual sc_vehicle_collider* SpawnVehicleOnEmpty(int _vehicle, eng::Object& _point) = 0;
  // A minimap marker of `_icon` on `_target`, created or reused; null for `none`.
  virtual eng::Ref<sc_mp_icon> CreateMMIcon(EnumMMIcon _icon, eng::Object* _target, bool _dir_arrow,
                                            bool _auto_dellete, bool _rotate_to_tar,
                                            bool _freez_rotate) = 0;
  // Gives a marker back: its target cleared; `_auto_dellete` also makes it remove itself.
  virtual void ReleaseMMIcon(sc_mp_icon& _icon, bool _auto_dellete) = 0;
  // Creates a template over the network by its name online, locally offline; null on failure.
  virtual eng::Object* CreateFromTemplate(const eng::Template& _template,
                                          const std::string& _name, const eng::Vector3& _pos,
                                          const eng::Quaternion& _rot) = 0;
  // --- What the house windows call.
  // The player bought house `_house`: remembered, saved and told to the master client.
  virtual void BuyHouse(int _house, const std::string& _id, const std::string& _name) = 0;
  // Owner of house `_house`; empty strings clear it.
  virtual void SetHouse(int _house, const std::string& _id, const std::string& _name) = 0;
  virtual void OpenHouse(bool _open, int _house) = 0;
  virtual void ActivateHouses() = 0;
  // The player's profile id, compared with a house's owner.
  virtual const std::string& ProfileIndex() const = 0;
  // The fire station, whose job pays for the fires that water puts out, or null.
  eng::Ref<sc_factory> fire_department;

 protected:
  WorldRules() = default;
  void OnAttach() override;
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
