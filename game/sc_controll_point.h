#pragma once
// A control point. Only its owner so far.
#include "engine/core/behaviour.h"

class sc_controll_point : public eng::Behaviour {
  ENG_TYPE(sc_controll_point, eng::Behaviour)

 public:
  // The owning team; -1 none.
  int current_team = -1;

  static void Reflect(eng::TypeBuilder<sc_controll_point>& t);
};
