#pragma once
// A control point as the layers below the game see it: who holds it, who is taking it over and
// how far. The game's control point, sc_controll_point, derives from it; the radar badge reads it.
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class ControllPointState : public eng::Behaviour {
  ENG_TYPE(ControllPointState, eng::Behaviour)

 public:
  // The owning team; -1 none.
  int current_team = -1;
  // The team taking the point over; -1 none.
  int attack_team = -1;
  // Capture progress 0..100.
  float procent = 0;

  static void Reflect(eng::TypeBuilder<ControllPointState>& t) {
    t.Field("current_team", &ControllPointState::current_team);
    t.Field("attack_team", &ControllPointState::attack_team);
    t.Field("procent", &ControllPointState::procent);
  }

 protected:
  ControllPointState() = default;
};
