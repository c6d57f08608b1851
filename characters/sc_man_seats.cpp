// Seats, boarding and calls of a character.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game/sc_player_network.h"
#include "vehicles/sc_vehicle.h"

void sc_man::UpdateSeated(float dt) {
  if (!activate_car_comp) ActivateCarComp();
}

bool sc_man::UpdateGoToVehicle() {
  return true;
}

void sc_man::SitVehicle(int _vehicle_id, int _place) {
  vehicle_id = _vehicle_id;
  vehicle_place = _place;
}

void sc_man::OutVehicle(bool _force) {
  script_vehicle = nullptr;
  sit_vehicle = false;
  vehicle_id = 0;
  vehicle_place = 0;
}

void sc_man::GoToVehicle(sc_vehicle* _vehicle, int _place) {
  go_to_vehicle = _vehicle;
  go_vehicle_place = _place;
}

void sc_man::SetTaxi(int _vehicle_id) {}

void sc_man::UndoChallenge() {
  challenge = 0;
}

void sc_man::LateUpdate() {
  // Seat following comes with the seats.
}
