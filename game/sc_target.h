#pragma once
// A shooting target of the guided tutorial. Grown by its own work.
#include "engine/core/behaviour.h"

class sc_target : public eng::Behaviour {
  ENG_TYPE(sc_target, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_target>& t);
};
