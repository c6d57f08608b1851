#pragma once
// The character of every person. Only what the world registry reads so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_player_network;

class sc_man : public eng::Behaviour {
  ENG_TYPE(sc_man, eng::Behaviour)

 public:
  // The character is the target of the first-person view.
  bool fps = false;
  // Participant record of this character; none for characters without one.
  eng::Ref<sc_player_network> player_info;
  // Id of the character's network view; 0 while it has none.
  int view_id = 0;

  static void Reflect(eng::TypeBuilder<sc_man>& t);
};
