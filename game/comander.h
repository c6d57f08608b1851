#pragma once
// The authoring button of a scene's set-up object, never used in a game: one press sets up the
// characters under the object's character tool and copies the registry's chosen catalogue
// weapon into its target slot.
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class Comander : public eng::Behaviour {
  ENG_TYPE(Comander, eng::Behaviour)

 public:
  void Button();

  static void Reflect(eng::TypeBuilder<Comander>& t);
};
