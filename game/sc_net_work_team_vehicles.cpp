// The team vehicles that wait at every team base: created once their spot is clear, and put
// back on it after about a minute standing empty elsewhere.
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/sc_net_work.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace {

// A team vehicle farther than this from its spot counts as away.
constexpr float kAwayDistance = 10;
// Checks in a row away and empty before it returns: the sixth returns it.
constexpr float kReturnChecks = 5;

bool DriverSeatFree(const sc_vehicle& vehicle) {
  if (vehicle.place.empty()) return true;
  const ClassVehiclePlace& driver = vehicle.place.front();
  return driver.man_id == 0 && !driver.man;
}

bool AwayAndEmpty(const ClassCPVehicle& place) {
  const sc_vehicle* vehicle = place.vehicle.Get();
  const eng::Object* spot = place.spawn_point.Get();
  if (!vehicle || !spot || !DriverSeatFree(*vehicle)) return false;
  const eng::Vector3 gap = vehicle->transform().position() - spot->transform().position();
  return gap.Magnitude() > kAwayDistance;
}


}  // namespace

void sc_net_work::SpawnVehicle() {
  for (size_t t = 0; t < game.team.size(); ++t) {
    const int set = game.team[t].team_set;
    if (set < 0 || set >= static_cast<int>(game.team_set.size())) continue;
    for (ClassCPVehicle& place : game.team_set[static_cast<size_t>(set)].vehicles) {
      SpawnTeamVehicle(static_cast<int>(t), place);
    }
  }
}

void sc_net_work::SpawnTeamVehicle(int _team, ClassCPVehicle& _place) {
  if (_place.vehicle) return;
  if (eng::Object* pending = _place.script_collider.Get()) {
    const sc_vehicle_collider* placer = pending->GetComponent<sc_vehicle_collider>();
    if (placer && placer->vehicle) {
      _place.vehicle = placer->vehicle.Get();
      runtime().Destroy(pending);
      _place.script_collider = nullptr;
    }
    return;
  }
  const ClassCountry* country = TeamCountry(_team);
  eng::Object* spot = _place.spawn_point.Get();
  if (!country || !spot || _place.type < 0 ||
      _place.type >= static_cast<int>(country->vehicle.size())) {
    return;
  }
  const int vehicle = country->vehicle[static_cast<size_t>(_place.type)];
  if (sc_vehicle_collider* placer = SpawnVehicleOnEmpty(vehicle, *spot)) {
    _place.script_collider = &placer->object();
  }
}

void sc_net_work::ReSpawnVehicle() {
  for (const ClassTeam& team : game.team) {
    if (team.team_set < 0 || team.team_set >= static_cast<int>(game.team_set.size())) continue;
    for (ClassCPVehicle& place : game.team_set[static_cast<size_t>(team.team_set)].vehicles) {
      ReturnTeamVehicle(place);
    }
  }
}

void sc_net_work::ReturnTeamVehicle(ClassCPVehicle& _place) {
  if (!AwayAndEmpty(_place)) {
    _place.timer = 0;
    return;
  }
  _place.timer += 1;
  if (_place.timer <= kReturnChecks) return;
  const eng::Transform& spot = _place.spawn_point->transform();
  _place.vehicle->ReturnTo(spot.position(), spot.euler_angles());
  _place.timer = 0;
}
