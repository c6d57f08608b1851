/*
 * One press creates the characters, then copies the weapon, skipping whichever component this
 * object lacks.
 */
#include "game/comander.h"

#include "characters/rig/sc_man_comp.h"
#include "engine/core/object.h"
#include "game/sc_game.h"

void Comander::Reflect(eng::TypeBuilder<Comander>&) {}

void Comander::Button() {
  if (auto* tool = GetComponent<sc_man_comp>()) tool->Create();
  if (auto* game = GetComponent<sc_game>()) game->AddWeaponClass();
}
