#pragma once
// The game's rule records: the rules of each mode and its team set-ups, team colours, the
// nations that supply characters, vehicles and weapons, and chat lines. Scene data unless noted.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "game_base/asset_paths.h"
#include "game_base/sc_area.h"
#include "game_base/wrapper_records.h"

// The set-up of one team in one mode.
class ClassGameTeam {
  ENG_RECORD(ClassGameTeam)

 public:
  std::string team_name;
  // Weapon ids per weapon type; the first id of list 0 is every character's pistol.
  std::vector<ClassInt> weapon;
  std::vector<eng::Ref<eng::Object>> buy_point;
  std::vector<AudioClipPath> win_sound;
  std::vector<AudioClipPath> score_sound;
  std::vector<AudioClipPath> other_sound;
  std::vector<eng::Ref<sc_area>> spawn_area;

  static void Reflect(eng::TypeBuilder<ClassGameTeam>& t);
};

// The rules of one mode, indexed by the mode's value.
class ClassGameMod {
  ENG_RECORD(ClassGameMod)

 public:
  std::string name;
  int start_money = 0;
  int round_money = 0;
  int add_money = 0;
  int add_money_for_kill = 0;
  int max_score = 0;
  // Most dropped weapons before the oldest are removed; 0 or less: no limit.
  int max_weapon_level = 0;
  bool reset_params_level = false;
  bool move_locked = false;
  bool money_operation = true;
  bool vehicles = false;
  bool end_round_music = false;
  std::vector<ClassGameTeam> team;
  std::vector<AudioClipPath> go_sound;
  std::vector<eng::Ref<eng::Object>> activate_objects;
  std::vector<int> random_weapon;

  static void Reflect(eng::TypeBuilder<ClassGameMod>& t);
};

class ClassTeamInfo {
  ENG_RECORD(ClassTeamInfo)

 public:
  eng::Color color{1, 1, 1, 1};

  static void Reflect(eng::TypeBuilder<ClassTeamInfo>& t);
};

// One nation that supplies characters, vehicles and weapons.
class ClassCountry {
  ENG_RECORD(ClassCountry)

 public:
  std::string country_name;
  TexturePath flag;
  SpritePath flag_sprite;
  eng::Color color{1, 1, 1, 1};
  std::vector<int> man;
  std::vector<int> vehicle;
  std::vector<ClassInt> weapon;
  std::vector<int> weapon_wt;
  std::vector<int> weapon_st;
  std::vector<int> armor;
  std::vector<int> helmet;
  std::vector<int> inventory;
  int backpack = 0;

  static void Reflect(eng::TypeBuilder<ClassCountry>& t);
};

// One chat or log line; `type` is its colour class.
class ClassLog {
  ENG_RECORD(ClassLog)

 public:
  std::string text;
  int type = 0;

  static void Reflect(eng::TypeBuilder<ClassLog>& t);
};
