#pragma once
// An animal of the city, created by the spawn service from a template.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WorldAssets;

class sc_animal : public eng::Behaviour {
  ENG_TYPE(sc_animal, eng::Behaviour)

 public:
  // The world registry; set by the creator right after creation.
  eng::Ref<WorldAssets> script_game;
  int health = 100;
  bool death = false;

  // Loses the damage truncated to a whole number; dies at 0 or less.
  void Damage(float _damage);

  static void Reflect(eng::TypeBuilder<sc_animal>& t);
};
