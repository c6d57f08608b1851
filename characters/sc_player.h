#pragma once
// The local player's controller. Only what the world registry calls so far.
#include "engine/core/behaviour.h"

class sc_player : public eng::Behaviour {
  ENG_TYPE(sc_player, eng::Behaviour)

 public:
  // HUD input sets.
  enum class EnumInputSet { None = 0, OnFoot = 1, Driver = 2, Passenger = 3 };

  // The controller drives its character.
  bool controll = false;
  // The open window lets the player control the character.
  bool controll_local = false;
  // The player's inputs are frozen (death).
  bool input_frozen = false;
  EnumInputSet input_set = EnumInputSet::None;

  // Shows one HUD input set and hides the others.
  void ActivateInput(EnumInputSet set) { input_set = set; }
  // Freezes the player's inputs.
  void DeathPlayer() { input_frozen = true; }

  static void Reflect(eng::TypeBuilder<sc_player>& t);
};
