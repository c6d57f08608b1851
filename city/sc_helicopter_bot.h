#pragma once
// The piloting AI of a helicopter. Only the registry link that the pilot's seat sets so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WorldAssets;

class sc_helicopter_bot : public eng::Behaviour {
  ENG_TYPE(sc_helicopter_bot, eng::Behaviour)

 public:
  eng::Ref<WorldAssets> script_game;

  static void Reflect(eng::TypeBuilder<sc_helicopter_bot>& t);
};
