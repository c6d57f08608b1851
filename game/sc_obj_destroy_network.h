#pragma once
// A destructible prop, restored at each round. Grown by its own work.
#include "engine/core/behaviour.h"

class sc_obj_destroy_network : public eng::Behaviour {
  ENG_TYPE(sc_obj_destroy_network, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t);
};
