#pragma once
// A vehicle's mounted gun. Only the inputs the driver's controls and the bot brain write, and
// the reach and muzzle the brain reads, so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}

class sc_vehicle_turret : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_turret, eng::Behaviour)

 public:
  bool fire = false;
  // World point the gun aims at.
  eng::Vector3 target_pos;
  // Remaining aim error of the gun (pitch, yaw), degrees.
  eng::Vector3 turret_angle;
  // Distances the gun reaches, metres.
  float fire_min_range = 0;
  float fire_max_range = 150;
  // Muzzle; the vehicle itself when unset.
  eng::Ref<eng::Transform> shot_point;

  static void Reflect(eng::TypeBuilder<sc_vehicle_turret>& t);
};
