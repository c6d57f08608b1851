#pragma once
// The game manager's set-up records: per-mode rules, team colours and bases, runtime teams,
// nations, chat lines and the tutorial's set-up. Scene data unless noted.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "game/asset_paths.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_area.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_player_network.h"
#include "game/sc_target.h"
#include "game/wrapper_records.h"
#include "vehicles/sc_vehicle.h"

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

// One vehicle place of a team base or a control point.
class ClassCPVehicle {
  ENG_RECORD(ClassCPVehicle)

 public:
  int type = 0;
  float timer = 0;
  eng::Ref<eng::Object> spawn_point;
  eng::Ref<sc_vehicle> vehicle;
  eng::Ref<eng::Object> script_collider;

  static void Reflect(eng::TypeBuilder<ClassCPVehicle>& t);
};

// One team base of the map.
class ClassTeamSet {
  ENG_RECORD(ClassTeamSet)

 public:
  std::vector<eng::Ref<sc_area>> spawn_area;
  std::vector<ClassCPVehicle> vehicles;
  eng::Ref<sc_flag> flag;
  eng::Ref<eng::Object> bomb_point;

  static void Reflect(eng::TypeBuilder<ClassTeamSet>& t);
};

// One runtime team; built at the start of the game.
class ClassTeam {
  ENG_RECORD(ClassTeam)

 public:
  int country = 0;
  // Round wins, or the tickets left in the ticket modes.
  int score = 0;
  int controll_points = 0;
  int leave_count = 0;
  int team_set = 0;
  std::vector<eng::Ref<sc_player_network>> player_info;

  static void Reflect(eng::TypeBuilder<ClassTeam>& t);
};

class ClassTrainingSet {
  ENG_RECORD(ClassTrainingSet)

 public:
  eng::Ref<eng::Object> target_icon;
  std::vector<eng::Ref<eng::Object>> point;
  std::vector<eng::Ref<sc_target>> target;

  static void Reflect(eng::TypeBuilder<ClassTrainingSet>& t);
};

// The game set-up of a map scene.
class ClassGame {
  ENG_RECORD(ClassGame)

 public:
  std::vector<ClassGameMod> game_mod;
  std::vector<ClassTeamInfo> team_info;
  std::vector<ClassTeamSet> team_set;
  std::vector<ClassTeam> team;
  std::vector<eng::Ref<sc_player_network>> spector_player;
  std::vector<eng::Ref<sc_obj_destroy_network>> level_object;
  std::vector<eng::Ref<sc_area>> patch_point;
  std::vector<eng::Ref<sc_area>> drop_point;
  std::vector<eng::Ref<eng::Object>> bomb_point;
  std::vector<eng::TemplateRef> drop_objects;
  ClassTrainingSet training;
  eng::Ref<sc_bomb> bomb;
  eng::Ref<sc_air> helicopter;
  eng::Ref<eng::Object> controll_points;

  static void Reflect(eng::TypeBuilder<ClassGame>& t);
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
