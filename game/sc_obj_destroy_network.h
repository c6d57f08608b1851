#pragma once
// A destructible prop, restored at each round. Grown by its own work.
#include "engine/core/behaviour.h"

class sc_obj_destroy_network : public eng::Behaviour {
  ENG_TYPE(sc_obj_destroy_network, eng::Behaviour)

 public:
  enum class EnumObjCondition { none = 0, idle = 1, destroy = 2 };

  // Only an idle prop takes damage; a round restart sets idle, which restores it.
  EnumObjCondition condition = EnumObjCondition::none;

  // Shot damage; the prop's own rules come with its work.
  void Damage(int damage) {}

  static void Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t);
};
