// The player controller's actions: walking and running, jumping, weapons and items.
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game_base/window_opener.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

using eng::Input;
using eng::KeyCode;

// The test is an exact comparison with speed_walk, so a man at walking speed switches to speed_run
// and a man at any other speed goes back to walking.
void sc_player::ButRun() {
  sc_man* man = ControlledMan();
  if (!man) return;
  const float walk = man->speed_walk;
  man->speed = man->speed == walk ? man->speed_run : walk;
}

void sc_player::ButJump() {
  if (sc_man* man = ControlledMan()) man->Jump();
}

// Switching needs at least two entries in the weapon list; with one, none or no character the call
// does nothing. Weapons() looks only at script_man, so unlike ButRun and ButJump this does not
// pass through ControlledMan().
void sc_player::NextWeapon() {
  sc_weapon* weapons = Weapons();
  if (weapons && weapons->weapon.size() >= 2) weapons->NextWeapon();
}

void sc_player::PreviousWeapon() {
  sc_weapon* weapons = Weapons();
  if (weapons && weapons->weapon.size() >= 2) weapons->PreviousWeapon();
}

void sc_player::ShowWeapon() {
  if (sc_weapon* weapons = Weapons()) weapons->ShowWeapon();
}

void sc_player::ButReload() {
  if (sc_weapon* weapons = Weapons()) weapons->Reload();
}

void sc_player::AddRankScore(int score) {
  if (WorldRules* network = script_network.Get()) network->AddRankScore(score);
}
