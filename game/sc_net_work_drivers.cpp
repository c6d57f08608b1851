// The game manager's hand-over of a vehicle between the local player and the city's AI drivers.
#include "city/sc_helicopter_bot.h"
#include "city/sc_vehicle_bot.h"
#include "engine/core/runtime.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "vehicles/sc_vehicle.h"

// Moves a vehicle between player and AI by adding or removing its bot component. A local player
// taking the seat clears the bot, while any other driver gets a helicopter pilot or a vehicle bot
// unless one is already there. AutoDrive then sets a vehicle bot going.
void sc_net_work::SeatDriver(sc_vehicle& _vehicle, bool _own_player) {
  if (_own_player) {
    if (auto* bot = _vehicle.GetComponent<sc_vehicle_bot>()) {
      bot->Dellete();
    } else if (auto* pilot = _vehicle.GetComponent<sc_helicopter_bot>()) {
      runtime().Destroy(pilot);
    }
  } else if (_vehicle.type == sc_vehicle::EnumVehicleType::helicopter) {
    if (!_vehicle.GetComponent<sc_helicopter_bot>()) {
      _vehicle.object().AddComponent<sc_helicopter_bot>()->script_game = script_game;
    }
  } else if (!_vehicle.GetComponent<sc_vehicle_bot>()) {
    _vehicle.object().AddComponent<sc_vehicle_bot>()->script_game = script_game;
  }
}

void sc_net_work::AutoDrive(sc_vehicle& _vehicle) {
  // SeatDriver gives helicopters a different component, so this call leaves them as they are.
  if (auto* bot = _vehicle.GetComponent<sc_vehicle_bot>()) {
    bot->GoToTarget(false, eng::Vector3::Zero(), 1, 2 * bot->max_speed, nullptr, false, true);
  }
}
