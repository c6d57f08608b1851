#pragma once
// A vehicle's mounted gun. Only the inputs the driver's controls write so far.
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

class sc_vehicle_turret : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_turret, eng::Behaviour)

 public:
  bool fire = false;
  // World point the gun aims at.
  eng::Vector3 target_pos;

  static void Reflect(eng::TypeBuilder<sc_vehicle_turret>& t);
};
