#pragma once
// A pooled hit effect; `index` is the number of the pool that holds it.
#include "engine/core/behaviour.h"

class sc_bullet_impact : public eng::Behaviour {
  ENG_TYPE(sc_bullet_impact, eng::Behaviour)

 public:
  int index = 0;

  static void Reflect(eng::TypeBuilder<sc_bullet_impact>& t);
};
