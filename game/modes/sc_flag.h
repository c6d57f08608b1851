#pragma once
// A team base's flag of mode CaptureFlag. Grown by the mode's own work.
#include "engine/core/behaviour.h"

class sc_flag : public eng::Behaviour {
  ENG_TYPE(sc_flag, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_flag>& t);
};
