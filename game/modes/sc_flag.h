#pragma once
// A team base's flag of mode CaptureFlag. Grown by the mode's own work.
#include "engine/core/behaviour.h"

class sc_flag : public eng::Behaviour {
  ENG_TYPE(sc_flag, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Base = 1, Dropped = 2, Taken = 3 };

  EnumCondition condition = EnumCondition::None;
  // The team whose base the flag belongs to.
  int team = 0;

  void SetCondition(EnumCondition _condition) { condition = _condition; }
  static void Reflect(eng::TypeBuilder<sc_flag>& t);
};
