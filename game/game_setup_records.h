#pragma once
// The game manager's set-up of a map scene: team bases, runtime teams, the tutorial's set-up and
// the game record that holds them with the rules of every mode. Scene data unless noted.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_target.h"
#include "game_base/asset_paths.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_area.h"
#include "game_base/sc_player_network.h"
#include "vehicles/sc_vehicle.h"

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
