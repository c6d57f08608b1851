#pragma once
// A shooting target of the guided tutorial. Grown by its own work.
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

class sc_target : public eng::Behaviour {
  ENG_TYPE(sc_target, eng::Behaviour)

 public:
  // A shot hit the target at `point`; the target panel comes with its work.
  void AddPoint(const eng::Vector3& point) {}

  static void Reflect(eng::TypeBuilder<sc_target>& t);
};
