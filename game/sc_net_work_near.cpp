// The proximity scan for vehicles near the local character.
#include <limits>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr float kNearVehicleDistance = 5;

// First seat with neither a claim nor an occupant; -1 when all are taken.
int FreeSeat(const sc_vehicle& vehicle) {
  for (size_t i = 0; i < vehicle.place.size(); ++i) {
    const ClassVehiclePlace& seat = vehicle.place[i];
    if (seat.man_id == 0 && !seat.man) return static_cast<int>(i);
  }
  return -1;
}

// The line from the character's eyes to the vehicle meets the vehicle before anything else;
// the character's own colliders are looked through.
bool InSight(const sc_man& man, const sc_vehicle& vehicle) {
  const eng::Transform* eye = man.cam_point.Get();
  const eng::Vector3 from =
      eye ? eye->position() : man.transform().position() + eng::Vector3::Up() * 1.6f;
  const eng::Object* aim = vehicle.ray_collision.Get();
  const eng::Vector3 to = aim ? aim->transform().position() : vehicle.transform().position();
  const eng::Vector3 line = to - from;
  const float length = line.Magnitude();
  if (length < 1e-4f) return true;
  const eng::Transform* self = man.transform().root();
  const eng::Transform* target = vehicle.transform().root();
  const eng::RaycastHit* first = nullptr;
  const auto hits = eng::Physics::RaycastAll(from, line / length, length + 0.5f);
  for (const eng::RaycastHit& hit : hits) {
    eng::Transform* t = hit.transform();
    if (!t || t->root() == self) continue;
    if (!first || hit.distance < first->distance) first = &hit;
  }
  // Nothing in the way: the vehicle's own collider may not be on the line (its point inside).
  return !first || first->transform()->root() == target;
}

}  // namespace

void sc_net_work::FindVehicle() {
  near_vehicle = nullptr;
  near_place = 0;
  const sc_man* man = script_man.Get();
  const sc_game* game = script_game.Get();
  if (!man || man->death || man->script_vehicle || !game || game->vehicle.empty()) return;
  if (const sc_player_network* record = my_player_info.Get(); record && record->team < 0) return;
  float best = std::numeric_limits<float>::max();
  for (const eng::Ref<sc_vehicle>& ref : game->vehicle) {
    sc_vehicle* vehicle = ref.Get();
    if (!vehicle || !vehicle->object().active_in_hierarchy()) continue;
    const float d = (vehicle->transform().position() - man->transform().position()).Magnitude();
    if (d > kNearVehicleDistance || d >= best) continue;
    const int seat = FreeSeat(*vehicle);
    if (seat < 0 || !InSight(*man, *vehicle)) continue;
    best = d;
    near_vehicle = vehicle;
    near_place = game->sit_place > 0 ? game->sit_place : seat;
  }
}
