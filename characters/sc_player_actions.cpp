// The player controller's actions: walking and running, jumping, weapons and items.
#include <algorithm>
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

using eng::Input;
using eng::KeyCode;

namespace {

constexpr int kItemsWindow = 11;

}  // namespace

void sc_player::ButRun() {
  sc_man* man = ControlledMan();
  if (!man) return;
  const float walk = man->speed_walk;
  man->speed = man->speed == walk ? man->speed_run : walk;
}

void sc_player::ButJump() {
  if (sc_man* man = ControlledMan()) man->Jump();
}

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

// Item, house and grenade actions come with the weapon and item rules.
void sc_player::ButHouse() {}
void sc_player::TakeDropWeapon() {}
void sc_player::TakeObject() {}
void sc_player::ButBaggage() {}
void sc_player::ButDropObject() {}
// A carried item that may be put down and fits goes into the pocket; with nothing such in the
// hands the items window opens.
void sc_player::ButInventory() {
  sc_man* man = ControlledMan();
  WorldRules* network = script_network.Get();
  if (!man || !network) return;
  const WorldAssets* game = man->script_game.Get();
  const int carried = man->current_object;
  const bool known = game && carried >= 1 && carried < static_cast<int>(game->take_object.size());
  if (known && game->take_object[static_cast<size_t>(carried)].drop) {
    if (game->take_object[static_cast<size_t>(carried)].scale > 1) return;
    auto& pocket = network->inventory;
    const auto slot = std::find(pocket.begin(), pocket.end(), 0);
    if (slot == pocket.end()) return;
    *slot = carried;
    man->DropObject(false);
    return;
  }
  if (WindowOpener* windows = script_windows.Get()) windows->OpenWindow(kItemsWindow);
}
void sc_player::UseObject() {}
void sc_player::Grenade() {}
void sc_player::HealthTimer() {
  health_timer = 0;
}
