#pragma once
// A destructible prop, restored at each round. Grown by its own work.
#include "engine/core/behaviour.h"

class sc_obj_destroy_network : public eng::Behaviour {
  ENG_TYPE(sc_obj_destroy_network, eng::Behaviour)

 public:
  // Shot damage; the prop's own rules come with its work.
  void Damage(int damage) {}

  static void Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t);
};
