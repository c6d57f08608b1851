#pragma once
// The replicated record of one participant. Only the team so far.
#include "engine/core/behaviour.h"

class sc_player_network : public eng::Behaviour {
  ENG_TYPE(sc_player_network, eng::Behaviour)

 public:
  int team = 0;

  static void Reflect(eng::TypeBuilder<sc_player_network>& t);
};
