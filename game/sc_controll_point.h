#pragma once
// A control point. Only what the game manager's HUD reads so far.
#include <vector>

#include "engine/core/ref.h"
#include "game_base/controll_point_state.h"

class sc_area;

class sc_controll_point : public ControllPointState {
  ENG_TYPE(sc_controll_point, ControllPointState)

 public:
  // Reach of the point, metres.
  int distance = 10;
  // Neutral at full strength, for a new game.
  void Reset() {
    current_team = -1;
    attack_team = -1;
    procent = 100;
  }
  // Where characters of the owning team spawn.
  std::vector<eng::Ref<sc_area>> spawn_area;

  static void Reflect(eng::TypeBuilder<sc_controll_point>& t);
};
