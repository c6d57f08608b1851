#pragma once
// The supply aircraft of mode WeaponRain. Grown by the mode's own work.
#include "engine/core/behaviour.h"

class sc_air : public eng::Behaviour {
  ENG_TYPE(sc_air, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_air>& t);
};
