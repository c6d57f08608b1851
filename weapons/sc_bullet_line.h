#pragma once
// A pooled tracer line; disabled once its display time is over.
#include "engine/core/behaviour.h"

class sc_bullet_line : public eng::Behaviour {
  ENG_TYPE(sc_bullet_line, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_bullet_line>& t) {}
};
