// The player controller's actions: walking and running, jumping, weapons, items, boarding and
// the minimal driving branch.
#include <cmath>

#include "characters/camera/man_link.h"
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/sc_net_work.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"

using eng::Input;
using eng::KeyCode;

void sc_player::ButRun() {
  sc_man* man = ControlledMan();
  if (!man) return;
  const float walk = man_link::SpeedWalk(*man);
  man_link::SetSpeed(*man, man_link::Speed(*man) == walk ? man_link::SpeedRun(*man) : walk);
}

void sc_player::ButJump() {
  if (sc_man* man = ControlledMan()) man_link::Jump(*man);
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
  if (sc_net_work* network = script_network.Get()) network->rank_score += score;
}

// Item, house and grenade actions come with the weapon and item rules.
void sc_player::ButHouse() {}
void sc_player::TakeDropWeapon() {}
void sc_player::TakeObject() {}
void sc_player::ButBaggage() {}
void sc_player::ButDropObject() {}
void sc_player::ButInventory() {}
void sc_player::UseObject() {}
void sc_player::Grenade() {}
void sc_player::HealthTimer() {
  health_timer = 0;
}

// Boarding and leaving come with the driving controls.
void sc_player::SitVehicle() {
  const sc_net_work* network = script_network.Get();
  if (network && network->near_vehicle) script_vehicle_temp = network->near_vehicle;
}

void sc_player::OutVehicle() {
  script_vehicle_temp = nullptr;
}

void sc_player::VehicleBranch(sc_man& man, float dt) {
  if (cross && cross->active_self()) cross->SetActive(false);
  sc_vehicle* vehicle = script_vehicle.Get();
  if (!vehicle) return;
  if (Input::GetKeyUp(KeyCode::F) || (but_use && but_use->down_pressed)) OutVehicle();
  if (man_link::VehiclePlace(man) != 0 || !controll_local) return;
  const ClassInput* in = class_input();
  float throttle = Input::GetAxis("Vertical");
  float steer = Input::GetAxis("Horizontal");
  if (in) {
    if (in->but_forward && in->but_forward->pressed) throttle = 1;
    if (in->but_back && in->but_back->pressed) throttle = -1;
    if (in->but_right && in->but_right->pressed) steer = 1;
    if (in->but_left && in->but_left->pressed) steer = -1;
  }
  vehicle->throttle = eng::Mathf::Clamp(throttle, -1.0f, 1.0f);
  vehicle->steer = eng::Mathf::Clamp(steer + drink_steer, -1.0f, 1.0f);
  vehicle->brake = Input::GetKey(KeyCode::Space);
  vehicle->shift = Input::GetKey(KeyCode::LeftShift);
  DriverKeys(man, *vehicle);
}

void sc_player::DriverKeys(sc_man& man, sc_vehicle& vehicle) {
  if (Input::GetKeyDown(KeyCode::M)) {
    vehicle.AddForceRpc(-vehicle.transform().right() * kPushForce, eng::Vector3::Zero());
  }
  if (Input::GetKeyDown(KeyCode::K)) vehicle.Damage(500);
  if (Input::GetKeyDown(KeyCode::I)) man_link::Damage(man, 50, {}, {}, 0);
  if (Input::GetKeyDown(KeyCode::E)) vehicle.EngineStop();
}
