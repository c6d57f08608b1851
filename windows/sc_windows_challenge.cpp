// The local player's taxi and ambulance calls.
#include "characters/sc_man.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"
#include "windows/sc_windows.h"

namespace {
constexpr int kTaxiCall = 1;
}  // namespace

// Puts the passenger out first, while script_vehicle_challenge still tells which vehicle serves
// him. He leaves only a taxi he is sitting in. In multiplayer the link is dropped through
// SetTaxi(0), otherwise directly, and challenge is cleared last.
void sc_windows::UndoChallenge() {
  WorldRules* network = script_network.Get();
  sc_man* man = network ? network->script_man.Get() : nullptr;
  if (!man) return;
  sc_vehicle* serving = man->script_vehicle_challenge.Get();
  if (man->challenge == kTaxiCall && serving && man->script_vehicle.Get() == serving) {
    man->OutVehicle(false);
  }
  const WorldAssets* game = man->script_game.Get();
  if (game && game->multiplayer) {
    man->SetTaxi(0);
  } else {
    man->script_vehicle_challenge = nullptr;
  }
  man->challenge = 0;
}
