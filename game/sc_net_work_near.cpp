// The proximity scan: which vehicle, loose object, dropped weapon, ammunition point or control
// point lies within reach of the local character, for the player controller's buttons.
#include <limits>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/core/runtime.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_object_network.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon_network.h"

namespace {

// Looks about once a second for things within reach of the local character and leaves the results
// in the `near_` fields. Timer1 decides which finders apply to the character's present state and
// schedules its own next run. Vehicles get the fullest test, with distance, a free seat and a
// clear line of sight, and the nearest one wins. The other searches take the first match in list
// order. Ammunition points store no result: being near one calls ReloadBullets directly.
constexpr float kNearVehicleDistance = 5;
constexpr float kNearBaggageDistance = 1.5f;
constexpr float kNearObjectDistance = 1.5f;
constexpr float kNearBulletPointDistance = 2.5f;

float Distance(const eng::Transform& a, const eng::Transform& b) {
  return (a.position() - b.position()).Magnitude();
}

// The first entry of `list` that `accept` takes and that lies within `reach` of `at`.
template <class T, class Accept>
T* FirstNear(const std::vector<eng::Ref<T>>& list, const eng::Transform& at, float reach,
             Accept accept) {
  // The order of the list decides, not the distance: of two items in reach, the earlier one is
  // returned even if the later is closer.
  for (const eng::Ref<T>& ref : list) {
    T* item = ref.Get();
    if (item && accept(*item) && Distance(item->transform(), at) <= reach) return item;
  }
  return nullptr;
}

// First seat with neither a claim nor an occupant; -1 when all are taken.
int FreeSeat(const sc_vehicle& vehicle) {
  for (size_t i = 0; i < vehicle.place.size(); ++i) {
    const ClassVehiclePlace& seat = vehicle.place[i];
    // Both conditions are needed, since a seat can be claimed through `man_id` while `man` is
    // still empty.
    if (seat.man_id == 0 && !seat.man) return static_cast<int>(i);
  }
  return -1;
}

// The line from the character's eyes to the vehicle meets the vehicle before anything else;
// the character's own colliders are looked through.
bool InSight(const sc_man& man, const sc_vehicle& vehicle) {
  const eng::Transform* eye = man.cam_point.Get();
  // Without a camera point the eyes are taken to be 1.6 units above the character's origin.
  const eng::Vector3 from =
      eye ? eye->position() : man.transform().position() + eng::Vector3::Up() * 1.6f;
  // The line goes to the `ray_collision` object if the vehicle has one, otherwise to the vehicle's
  // own origin.
  const eng::Object* aim = vehicle.ray_collision.Get();
  const eng::Vector3 to = aim ? aim->transform().position() : vehicle.transform().position();
  const eng::Vector3 line = to - from;
  const float length = line.Magnitude();
  // The direction below is divided by `length`, so a near-zero line must leave here, and it counts
  // as in sight.
  if (length < 1e-4f) return true;
  // Roots are compared, so a collider on any child counts as the character or the vehicle it
  // belongs to.
  const eng::Transform* self = man.transform().root();
  const eng::Transform* target = vehicle.transform().root();
  const eng::RaycastHit* first = nullptr;
  // The ray runs half a unit past the aim point, so it can still meet a surface lying just behind
  // it.
  const auto hits = eng::Physics::RaycastAll(from, line / length, length + 0.5f);
  for (const eng::RaycastHit& hit : hits) {
    eng::Transform* t = hit.transform();
    if (!t || t->root() == self) continue;
    // Keeps the smallest distance itself, so the order in which the hits arrive does not matter.
    if (!first || hit.distance < first->distance) first = &hit;
  }
  // Nothing in the way: the vehicle's own collider may not be on the line (its point inside).
  return !first || first->transform()->root() == target;
}

}  // namespace

// A living character with a team is required before any finder runs. Vehicles are looked for only
// on foot, and loose objects only while `current_object` is 0.
void sc_net_work::Timer1() {
  const sc_man* man = script_man.Get();
  const sc_game* registry = script_game.Get();
  if (man && !man->death && LocalTeam() >= 0 && registry) {
    if (!registry->vehicle.empty() && !man->script_vehicle) FindVehicle();
    if (!registry->objects.empty() && man->current_object == 0) FindObject();
    if (!registry->weapon_drop.empty()) FindWeapon();
    if (!registry->bullet_points.empty()) FindBulletPoints();
    if (type_mod == EnumMod::CapturePoint && !controll_point.empty()) FindControllPoints();
  }
  // Stands outside the condition, so the scan keeps repeating while the character is dead or
  // absent and picks up again later.
  Invoke("Timer1", runtime().random().Range(1.0f, 1.2f));
}

void sc_net_work::FindVehicle() {
  // The results are cleared before the checks, so each early return leaves no vehicle on offer.
  near_vehicle = nullptr;
  near_baggage_vehicle = nullptr;
  near_place = 0;
  const sc_man* man = script_man.Get();
  const sc_game* game = script_game.Get();
  if (!man || man->death || man->script_vehicle || !game || game->vehicle.empty()) return;
  if (const sc_player_network* record = my_player_info.Get(); record && record->team < 0) return;
  // The baggage search stands apart from the seat search, so a full vehicle can still offer its
  // baggage point.
  near_baggage_vehicle = FindBaggageVehicle(*man, *game);
  float best = std::numeric_limits<float>::max();
  for (const eng::Ref<sc_vehicle>& ref : game->vehicle) {
    sc_vehicle* vehicle = ref.Get();
    if (!vehicle || !vehicle->object().active_in_hierarchy()) continue;
    const float d = Distance(vehicle->transform(), man->transform());
    // The cheap distance tests come before the seat search and the ray. With vehicles at 4, 3 and
    // 4.5 units, the third is dropped without casting one.
    if (d > kNearVehicleDistance || d >= best) continue;
    const int seat = FreeSeat(*vehicle);
    if (seat < 0 || !InSight(*man, *vehicle)) continue;
    // Set only once seat and sight have passed, so a full or hidden vehicle does not shut out a
    // usable one further away.
    best = d;
    near_vehicle = vehicle;
    // A positive `sit_place` replaces the seat number found, but the vehicle must have a free seat
    // either way.
    near_place = game->sit_place > 0 ? game->sit_place : seat;
  }
}

// Measures to the baggage point rather than the vehicle's origin, and asks for neither a free seat
// nor a line of sight.
sc_vehicle* sc_net_work::FindBaggageVehicle(const sc_man& _man, const sc_game& _game) const {
  for (const eng::Ref<sc_vehicle>& ref : _game.vehicle) {
    sc_vehicle* vehicle = ref.Get();
    const eng::Object* point = vehicle ? vehicle->baggage_point.Get() : nullptr;
    if (!point || !vehicle->object().active_in_hierarchy()) continue;
    if (Distance(point->transform(), _man.transform()) <= kNearBaggageDistance) return vehicle;
  }
  return nullptr;
}

void sc_net_work::FindObject() {
  const sc_man* man = script_man.Get();
  const sc_game* game = script_game.Get();
  sc_object_network* found = man && game ? FirstNear(game->objects, man->transform(),
                                                     kNearObjectDistance,
                                                     [](const sc_object_network&) { return true; })
                                         : nullptr;
  // Assigned on each call, so walking away from the object clears the field at the next search.
  near_object = found ? &found->object() : nullptr;
}

// An entry whose `weapon` is 0 or less is passed over, even when it lies closest.
void sc_net_work::FindWeapon() {
  const sc_man* man = script_man.Get();
  const sc_game* game = script_game.Get();
  sc_weapon_network* found =
      man && game ? FirstNear(game->weapon_drop, man->transform(), kNearObjectDistance,
                              [](const sc_weapon_network& w) { return w.weapon > 0; })
                  : nullptr;
  near_weapon = found ? &found->object() : nullptr;
}

void sc_net_work::FindBulletPoints() {
  if (type_mod != EnumMod::Revival && type_mod != EnumMod::Training &&
      type_mod != EnumMod::CapturePoint) {
    return;
  }
  // Switched off before the search, so the hint does not linger once the character has left the
  // point.
  if (gui_label* hint = lab_reload_bullets.Get()) hint->set_enabled(false);
  const sc_man* man = script_man.Get();
  const sc_game* game = script_game.Get();
  if (!man || !game) return;
  for (const auto& point : game->bullet_points) {
    if (point && Distance(point->transform(), man->transform()) <= kNearBulletPointDistance) {
      ReloadBullets();
      // Stops at the first point in reach, so overlapping points cause one reload per scan.
      return;
    }
  }
}

void sc_net_work::FindControllPoints() {
  near_controll_point = nullptr;
  const sc_man* man = script_man.Get();
  if (!man) return;
  for (const eng::Ref<sc_controll_point>& ref : controll_point) {
    sc_controll_point* point = ref.Get();
    // Each point brings its own reach, and the comparison is strict, so a point with `distance` 0
    // is never near.
    if (point && Distance(point->transform(), man->transform()) < static_cast<float>(point->distance)) {
      near_controll_point = point;
      return;
    }
  }
}
