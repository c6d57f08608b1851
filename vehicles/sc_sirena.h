#pragma once
// The siren of a police, ambulance or fire vehicle. Only what the vehicle switches so far.
#include "engine/core/behaviour.h"

class sc_sirena : public eng::Behaviour {
  ENG_TYPE(sc_sirena, eng::Behaviour)

 public:
  bool play = false;

  static void Reflect(eng::TypeBuilder<sc_sirena>& t);
};
