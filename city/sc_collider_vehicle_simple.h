#pragma once
// A crew template of city traffic and the one-shot spawn point of a crew's car.
#include <string>
#include <vector>

#include "city/path_records.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class WorldAssets;
class WorldRules;
class sc_vehicle;

// Characters, cars and weapons a crew is drawn from; `type` is the role of every member.
class ClassManTraffic {
  ENG_RECORD(ClassManTraffic)

 public:
  std::string name;
  int type = 0;
  // Character template indices of the game manager.
  std::vector<int> man;
  // Vehicle template indices; empty for a crew on foot.
  std::vector<int> car;
  std::vector<int> weapon;

  static void Reflect(eng::TypeBuilder<ClassManTraffic>& t);
};

// Placed by the game manager on a road point, heading to the next one; creates the crew's car.
class sc_collider_vehicle_simple : public eng::Behaviour {
  ENG_TYPE(sc_collider_vehicle_simple, eng::Behaviour)

 public:
  ClassManTraffic man;
  ClassPointCar point;
  ClassPointCar point_next;
  bool racer = false;
  bool health = false;
  int speed_limit = 20;
  int band = 0;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<WorldRules> script_network;
  // The only vehicle whose collisions may damage the spawned car.
  eng::Ref<sc_vehicle> damage_vehicle;

  static void Reflect(eng::TypeBuilder<sc_collider_vehicle_simple>& t);
};
