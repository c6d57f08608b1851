#pragma once
// One car, helicopter or motorbike. Only what the world registry reads so far.
#include "engine/core/behaviour.h"

class sc_vehicle : public eng::Behaviour {
  ENG_TYPE(sc_vehicle, eng::Behaviour)

 public:
  // Id of the vehicle's network view; 0 while it has none.
  int view_id = 0;

  static void Reflect(eng::TypeBuilder<sc_vehicle>& t);
};
