#pragma once
// The supply aircraft of mode WeaponRain. Grown by the mode's own work.
#include "engine/core/behaviour.h"

class sc_air : public eng::Behaviour {
  ENG_TYPE(sc_air, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Fly = 1, Dropped = 2 };

  EnumCondition condition = EnumCondition::None;

  void SetCondition(EnumCondition _condition) { condition = _condition; }
  static void Reflect(eng::TypeBuilder<sc_air>& t);
};
