#pragma once
// An AI driver as its vehicle sees it: a shot at the car makes a calm driver race away. The
// city's AI driver derives from it.
#include "engine/core/behaviour.h"

class VehicleDriver : public eng::Behaviour {
  ENG_TYPE(VehicleDriver, eng::Behaviour)

 public:
  bool racer = false;
  int max_speed = 60;
  float throttle = 0;

 protected:
  VehicleDriver() = default;
};
