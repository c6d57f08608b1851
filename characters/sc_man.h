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
  bool death = false;
  // Worn armour and helmet (catalogue indices) and their health 0..100.
  int armor = 0;
  int helmet = 0;
  int health_armor = 0;
  int health_helmet = 0;
  // Participant record of this character; none for characters without one.
  eng::Ref<sc_player_network> player_info;
  // Id of the character's network view; 0 while it has none.
  int view_id = 0;

  static void Reflect(eng::TypeBuilder<sc_man>& t);
};
