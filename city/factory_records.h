#pragma once
// The scene records of a job building: a job variant (uniforms, job vehicle, pay, cargo tasks),
// a cargo task, and a fire set of the fire station.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/ref.h"
#include "game_base/world_rules.h"

namespace eng {
class Transform;
}

class ClassFactoryObject {
  ENG_RECORD(ClassFactoryObject)

 public:
  std::vector<eng::Ref<eng::Transform>> point;
  std::vector<eng::Ref<eng::Transform>> target_points;
  // Carried-object kind: an index into the manager's object templates.
  int object_index = 0;
  // Marker kind of its pick-up spots (a WorldRules::EnumMMIcon value).
  int icon = static_cast<int>(WorldRules::EnumMMIcon::arrow_green);
  int count1 = 0;
  eng::Ref<eng::Transform> target_point;

  static void Reflect(eng::TypeBuilder<ClassFactoryObject>& t);
};

class ClassWorker {
  ENG_RECORD(ClassWorker)

 public:
  bool destroy_current_ob = false;
  int money = 0;
  // Extra reward; the fire loop sets it per call.
  int money2 = 0;
  // Character templates of the uniform; empty keeps the player's clothes.
  std::vector<int> man;
  // Vehicle numbers of the job vehicle; empty gives none.
  std::vector<int> vehicle;
  std::vector<int> text;
  // Entry 0 is where the job vehicle is placed.
  std::vector<eng::Ref<eng::Transform>> vehicle_point;
  std::vector<ClassFactoryObject> objects;
  std::vector<eng::Ref<eng::Transform>> points;

  static void Reflect(eng::TypeBuilder<ClassWorker>& t);
};

class ClassFactoryFire {
  ENG_RECORD(ClassFactoryFire)

 public:
  // Fire templates; one is drawn per fire.
  std::vector<eng::TemplateRef> objects;
  // Where a fire of this set breaks out.
  std::vector<eng::Ref<eng::Transform>> point;
  int fire_power = 100;
  // Seconds a dead fire of this set stays in the world.
  int delete_timer = 0;
  bool freez_x = false;
  bool freez_y = false;
  bool freez_z = false;

  static void Reflect(eng::TypeBuilder<ClassFactoryFire>& t);
};
