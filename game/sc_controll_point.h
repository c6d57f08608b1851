#pragma once
// A control point. Only what the game manager's HUD reads so far.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_area;

class sc_controll_point : public eng::Behaviour {
  ENG_TYPE(sc_controll_point, eng::Behaviour)

 public:
  // The owning team; -1 none.
  int current_team = -1;
  // The team taking the point over; -1 none.
  int attack_team = -1;
  // Capture progress 0..100.
  float procent = 0;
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
