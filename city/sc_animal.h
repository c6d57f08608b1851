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
  static constexpr float kSwimTimeout = 0.1f;

  int health = 100;
  bool death = false;
  // In water: set by the water volume every physics step, cleared 0.1 s after the last call.
  bool swim = false;
  float swim_timer = 0;

  void Update() override;
  void Swim();

  // Loses the damage truncated to a whole number; dies at 0 or less.
  void Damage(float _damage);

  static void Reflect(eng::TypeBuilder<sc_animal>& t);
};
