#pragma once
// A breakable door or barrier. Grown by its own work; today it only takes damage.
#include "engine/core/behaviour.h"

class sc_door : public eng::Behaviour {
  ENG_TYPE(sc_door, eng::Behaviour)

 public:
  int health = 1000;
  int max_health = 1000;

  // Wears the door down by the damage truncated to a whole number, never below 0.
  void Damage(float damage);

  static void Reflect(eng::TypeBuilder<sc_door>& t);
};
