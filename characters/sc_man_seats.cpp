// Seats, boarding and calls of a character.
#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/net/network_view.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {

using Type = sc_vehicle::EnumVehicleType;
// A rider thrown off keeps most of the bike's speed and is tossed up from above the seat.
constexpr float kThrowCarry = 0.7f;
// Upward speed added to the carried speed: a bike moving forward at 10 throws its rider at 7
// forward and 4 up.
constexpr float kThrowLift = 4;
// Height above the bike's own position at which the thrown rider starts, which keeps its body out
// of the seat it has just left.
constexpr float kThrowStart = 1.2f;

// The common bounds check for seat numbers, which on a copy may not fit the vehicle. With four
// seats, 3 is the last index accepted; 4, -1 or a null vehicle give null, so callers test the
// result instead of the index.
ClassVehiclePlace* Seat(sc_vehicle* vehicle, int place) {
  if (!vehicle || place < 0 || place >= static_cast<int>(vehicle->place.size())) return nullptr;
  return &vehicle->place[static_cast<size_t>(place)];
}

// The live view's id wins over the stored one. FindVehicleByView compares this same value, so an
// id sent by one peer must come from here to be found on another.
int VehicleViewId(const sc_vehicle& vehicle) {
  const eng::network_view* view = vehicle.network_view.Get();
  return view ? view->view_id() : vehicle.view_id;
}

// An id of 0 stands for no vehicle and is turned away before the search; otherwise a vehicle whose
// id is still 0 would match it. Empty references in the list are skipped.
sc_vehicle* FindVehicleByView(const WorldAssets* game, int id) {
  if (!game || id == 0) return nullptr;
  for (const eng::Ref<sc_vehicle>& ref : game->vehicle) {
    sc_vehicle* v = ref.Get();
    if (v && VehicleViewId(*v) == id) return v;
  }
  return nullptr;
}

// Position and heading of a door point, the character upright.
void PlaceAt(eng::Transform& body, const eng::Object& point) {
  // Pitch and roll of the point are dropped, so a door on a tilted vehicle still leaves the
  // character standing upright.
  const eng::Transform& p = point.transform();
  body.set_position(p.position());
  body.set_euler_angles({0, p.euler_angles().y, 0});
}

void ShowWeaponModel(sc_weapon* weapon, bool shown) {
  if (!weapon) return;
  if (eng::Object* model = weapon->weapon_ob.Get()) model->SetActive(shown);
}

// Something other than the vehicle and the character itself lies on the way out; the ray
// starts inside the vehicle's body, which is looked through.
bool SideBlocked(const eng::Vector3& from, const eng::Vector3& dir, float length, uint32_t layers,
                 eng::Transform& vehicle, eng::Transform& self) {
  // Roots are compared instead of the transforms hit, so a wheel, a door or a limb counts as part
  // of its vehicle or character.
  const eng::Transform* vehicle_root = vehicle.root();
  const eng::Transform* self_root = self.root();
  // All hits are needed: the nearest one is often the vehicle itself, and a single-hit ray would
  // stop there and miss the wall behind it.
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, dir, length, layers)) {
    eng::Transform* t = hit.transform();
    if (t && t->root() != vehicle_root && t->root() != self_root) return true;
  }
  return false;
}

// A seated character's colliders ride inside the vehicle's body and must not push it.
void IgnoreVehicle(const eng::Object& man, const eng::Object& vehicle, bool ignore) {
  std::vector<eng::Collider*> mine;
  std::vector<eng::Collider*> theirs;
  man.GetComponentsInChildren<eng::Collider>(mine, true);
  vehicle.GetComponentsInChildren<eng::Collider>(theirs, true);
  // The setting is per pair of colliders, so 3 on the character and 10 on the vehicle make 30
  // calls. Boarding passes true and leaving must pass false for the same vehicle, or the two go on
  // passing through each other.
  for (eng::Collider* a : mine) {
    for (eng::Collider* b : theirs) eng::Physics::IgnoreCollision(*a, *b, ignore);
  }
}

}  // namespace

int sc_man::ViewId() const {
  const eng::network_view* view = network_view.Get();
  return view ? view->view_id() : view_id;
}

bool sc_man::IsOwnPlayer() const {
  return player && HasLocalAuthority();
}

// Picks the door point to leave by. A blocked side tries the seat's clone point first, then the
// neighbour's door: seat 0 borrows from seat 1 and seat 2 from seat 3. With no alternative the
// blocked door is still returned, so null means a bad index or a seat without a door.
eng::Object* sc_man::ExitPoint(const sc_vehicle& _vehicle, int _place, bool _blocked) {
  const auto& seats = _vehicle.place;
  const int n = static_cast<int>(seats.size());
  if (_place < 0 || _place >= n) return nullptr;
  const ClassVehiclePlace& seat = seats[static_cast<size_t>(_place)];
  eng::Object* own = seat.door_point.Get();
  if (!_blocked) return own;
  if (eng::Object* clone = seat.door_point_clone.Get()) return clone;
  eng::Object* other = nullptr;
  if (_place == 0 && n >= 2) other = seats[1].door_point.Get();
  if (_place == 2 && n >= 4) other = seats[3].door_point.Get();
  return other ? other : own;
}

// ---- seated ----

void sc_man::UpdateSeated(float dt) {
  // Needs script_vehicle to be set, since the vehicle is read below without a test.
  if (!activate_car_comp) ActivateCarComp();
  sc_vehicle* vehicle = script_vehicle.Get();
  // Only the peer with authority throws the rider. The return matters because ThrowOffBike has
  // emptied script_vehicle and the seat values below no longer apply.
  if (vehicle->type == Type::motorbike && vehicle->crash && !death && HasLocalAuthority()) {
    ThrowOffBike(*vehicle);
    return;
  }
  const ClassVehiclePlace* seat = Seat(vehicle, vehicle_place);
  if (eng::Animator* anim = animator.Get()) {
    anim->SetInteger("doing", seat ? seat->anim : 0);
    // Speed becomes a blend value from -1 to 1: 1.5 gives 0.5, 3 and more give 1, and reversing
    // gives negative values.
    anim->SetFloat("vehicle_speed", std::clamp(vehicle->net_speed / 3, -1.0f, 1.0f));
    if (HasLocalAuthority()) anim->SetFloat("steer", vehicle->steer, 0.1f, dt);
  }
  // On a motorbike the spine collider leans with the first bone; in other vehicles, or without
  // that bone, its rotation is reset to zero.
  if (eng::CapsuleCollider* spine = collider_spine.Get()) {
    eng::Vector3 euler;
    const eng::Transform* bone = take_bone[0].Get();
    if (vehicle->type == Type::motorbike && bone) euler = bone->local_euler_angles();
    spine->transform().set_local_euler_angles(euler);
  }
}

void sc_man::ThrowOffBike(const sc_vehicle& bike) {
  const eng::Vector3 flight = bike.velocity * kThrowCarry + eng::Vector3::Up() * kThrowLift;
  // Leaving without the crash flag puts the character at a door point, so the body's position and
  // velocity have to be set after this call to prevail.
  OutVehicle(false);
  if (eng::Rigidbody* body = rigidbody_.Get()) {
    body->set_position(bike.transform().position() + eng::Vector3::Up() * kThrowStart);
    body->set_velocity(flight);
  }
}

void sc_man::LateUpdate() {
  // The seat is resolved before it is followed, so a copy that finds its vehicle now is already on
  // the seat in this frame.
  if (!HasLocalAuthority()) ResolveRemoteSeat();
  FollowSeat();
}

void sc_man::FollowSeat() {
  // The character is not parented to the vehicle; it stays on board because its position and full
  // rotation are copied from the seat point on each call.
  const ClassVehiclePlace* seat = Seat(script_vehicle.Get(), vehicle_place);
  const eng::Object* point = seat ? seat->point.Get() : nullptr;
  if (!point) return;
  transform().set_position(point->transform().position());
  transform().set_euler_angles(point->transform().euler_angles());
}

void sc_man::ResolveRemoteSeat() {
  // Brings a copy's local links into line with its sit_vehicle, vehicle_id and vehicle_place. A
  // vehicle that is not found yet is no error: nothing changes and the next frame tries again.
  if (sit_vehicle && !script_vehicle && vehicle_id != 0) {
    sc_vehicle* vehicle = FindVehicleByView(script_game.Get(), vehicle_id);
    if (!vehicle) return;
    ClassVehiclePlace* seat = Seat(vehicle, vehicle_place);
    if (!seat) {
      // This branch is reached every frame while the bad seat number stands, so the warning is
      // given once per number.
      if (bad_seat_logged_ != vehicle_place) {
        bad_seat_logged_ = vehicle_place;
        eng::Log::Warn("sc_man: ", object().name(), " ignores seat ", vehicle_place, " of ",
                       vehicle->object().name());
      }
      return;
    }
    script_vehicle = vehicle;
    seat->man = this;
    // The seat taken is remembered separately because vehicle_place may have changed by the time
    // the character leaves; LeaveSeat, for one, sets it to 0. A copy that sat in seat 2 then still
    // frees seat 2.
    net_place = vehicle_place;
    return;
  }
  if (!sit_vehicle && script_vehicle) {
    sc_vehicle* vehicle = script_vehicle.Get();
    if (ClassVehiclePlace* seat = Seat(vehicle, net_place)) {
      if (const eng::Object* door = seat->door_point.Get()) PlaceAt(transform(), *door);
      // The link is cleared only if it still names this character, since someone else may have
      // taken the seat meanwhile.
      if (seat->man.Get() == this) seat->man = nullptr;
    }
    script_vehicle = nullptr;
    net_place = 0;
  }
}

// ---- boarding ----

void sc_man::SitVehicle(sc_vehicle* _vehicle, int _place) {
  if (!_vehicle || _vehicle->death) return;
  ClassVehiclePlace* seat = Seat(_vehicle, _place);
  if (!seat) {
    eng::Log::Warn("sc_man: ", object().name(), " cannot sit in seat ", _place, " of ",
                   _vehicle->object().name());
    return;
  }
  // A character moving to another seat first gives up the one it holds.
  if (script_vehicle && (script_vehicle.Get() != _vehicle || vehicle_place != _place)) {
    // The crash flag here means no door placement and no OutVehicle call to the player, as the
    // character goes straight on to the new seat.
    LeaveSeat(true, false);
  }
  WorldAssets* game = script_game.Get();
  // A carried object not marked in_car is dropped before boarding. The index is checked against
  // the list first, and 0 means nothing is carried.
  if (current_object != 0 && game && current_object > 0 &&
      current_object < static_cast<int>(game->take_object.size()) &&
      !game->take_object[static_cast<size_t>(current_object)].in_car) {
    DropObject(true);
  }
  // A change of seat passes here too: LeaveSeat has turned the collisions back on and emptied
  // script_vehicle, so they must be switched off again.
  if (script_vehicle.Get() != _vehicle) IgnoreVehicle(object(), _vehicle->object(), true);
  current_car = _vehicle;
  script_vehicle = _vehicle;
  go_to_vehicle = nullptr;
  vehicle_place = _place;
  sit_vehicle = true;
  if (!_vehicle->network_view) _vehicle->network_view = _vehicle->GetComponent<eng::network_view>();

  const bool online = game && game->multiplayer;
  const bool owner = _vehicle->IsOwner();
  // The claim on the seat is man_id: 1 offline, the sitter's view id online, 0 when free. Online
  // only the vehicle's owner writes it here; other peers still record vehicle_id, by which
  // ResolveRemoteSeat finds the vehicle.
  if (!online) {
    seat->man_id = 1;
  } else if (_vehicle->network_view) {
    vehicle_id = VehicleViewId(*_vehicle);
    if (owner) seat->man_id = ViewId();
  }

  const bool own_player = IsOwnPlayer();
  if (_place == 0 && (owner || !online)) {
    if (WorldRules* network = game ? game->script_network.Get() : nullptr) {
      network->SeatDriver(*_vehicle, own_player);
    }
    if (own_player) {
      const auto* control = _vehicle->GetComponent<VehicleControl>();
      if (eng::Object* wheel = control ? control->carSetting.carSteer.Get() : nullptr) {
        wheel->transform().set_local_scale({steer_wheel_scale, steer_wheel_scale, 1});
      }
    }
    ShowWeaponModel(script_weapon.Get(), false);
  }
  if (own_player && game && game->script_player) game->script_player->SitVehicle(_vehicle);
  if (_place == 0) _vehicle->EngineStart();
  if (eng::CapsuleCollider* c = collider_com.Get(); c && c->enabled()) c->set_enabled(false);

  // The old occupant must be removed before seat->man is overwritten, as this link is the only way
  // to reach it here. A living one is put at an exit; a dead one skips that and is destroyed.
  if (sc_man* occupant = Of(seat->man.Get()); occupant && occupant != this) {
    // The occupant goes without touching the claim and the engine this boarding set.
    const bool dead = occupant->death;
    occupant->LeaveSeat(dead, true);
    if (dead) occupant->DestroyMan();
  }
  seat->man = this;
  // A crash flag left set would make UpdateSeated throw the new rider off a motorbike at once.
  _vehicle->crash = false;
}

void sc_man::OutVehicle(bool _crash) {
  LeaveSeat(_crash, false);
}

// Shared by a normal exit, a change of seat and an eviction. _crash skips the exit placement and
// the call to the player; _evicted keeps the seat's claim and a helicopter's engine for the
// newcomer. Without a vehicle it does nothing, so a second call is harmless.
void sc_man::LeaveSeat(bool _crash, bool _evicted) {
  sc_vehicle* vehicle = script_vehicle.Get();
  if (!vehicle) return;
  ClassVehiclePlace* seat = Seat(vehicle, vehicle_place);
  const WorldAssets* game = script_game.Get();
  const bool online = game && game->multiplayer;
  if (seat && !_evicted) {
    if (!online) {
      seat->man_id = 0;
    } else if (vehicle->network_view) {
      // The vehicle's owner clears the claim directly. A character whose vehicle belongs to
      // another peer sends the request by RPC, and a mere copy does neither.
      if (vehicle->IsOwner()) {
        seat->man_id = 0;
      } else if (HasLocalAuthority()) {
        eng::RPC(*vehicle, "OutVehicleRpc", eng::RpcTarget::kAll, vehicle_place);
      }
    }
  }
  if (seat && !_crash) {
    const eng::Object* point = seat->point.Get();
    const eng::Object* door = seat->door_point.Get();
    bool blocked = false;
    // The cast turns a negative direction into a huge index, so this one comparison rejects both
    // ends of the range.
    if (point && door && game &&
        static_cast<size_t>(seat->direction) < game->place_direction.size()) {
      const eng::Transform& p = point->transform();
      const eng::Vector3 side =
          p.rotation() * game->place_direction[static_cast<size_t>(seat->direction)];
      eng::Vector3 span = door->transform().position() - p.position();
      // Height is removed so that only the sideways distance counts: a door 1.5 aside and 0.8
      // below the seat gives a ray of 1.5.
      span.y = 0;
      const float length = span.Magnitude();
      if (side.SqrMagnitude() > 1e-12f && length > 0) {
        blocked = SideBlocked(p.position(), side.Normalized(), length,
                              static_cast<uint32_t>(game->out_vehicle_ray), vehicle->transform(),
                              transform());
      }
    }
    if (const eng::Object* exit = ExitPoint(*vehicle, vehicle_place, blocked)) {
      PlaceAt(transform(), *exit);
    }
  }
  if (vehicle_place == 0) {
    // A driver who dies at the wheel leaves the car rolling with the steer its death gave.
    if (!death && health > 0) {
      vehicle->throttle = 0;
      vehicle->brake = true;
    }
    ShowWeaponModel(script_weapon.Get(), true);
    if (!_evicted && vehicle->type == Type::helicopter && !vehicle->death) vehicle->EngineStop();
  }
  // During an eviction or after a quick change the seat may already name another character, which
  // must stay.
  if (seat && seat->man.Get() == this) seat->man = nullptr;
  IgnoreVehicle(object(), vehicle->object(), false);
  // These are cleared last because the steps above still need the vehicle and the seat number.
  script_vehicle = nullptr;
  sit_vehicle = false;
  vehicle_id = 0;
  vehicle_place = 0;
  if (!_crash && IsOwnPlayer() && game && game->script_player) game->script_player->OutVehicle();
}

// ---- walking to a seat ----

void sc_man::GoToVehicle(sc_vehicle* _vehicle, int _place, int _distance) {
  go_to_vehicle = _vehicle;
  go_vehicle_place = _place;
  go_car_distance = _distance;
}

// Returns false only when the goal is void: no such seat, seat taken or vehicle dead. Boarding and
// giving up for distance also return true, so true does not mean that the walk goes on.
bool sc_man::UpdateGoToVehicle() {
  sc_vehicle* vehicle = go_to_vehicle.Get();
  const ClassVehiclePlace* seat = Seat(vehicle, go_vehicle_place);
  if (!seat || seat->man || vehicle->death) {
    go_to_vehicle = nullptr;
    return false;
  }
  const eng::Vector3 here = transform().position();
  auto distance = [&](const eng::Object* o) {
    return (o->transform().position() - here).Magnitude();
  };
  eng::Vector3 target = vehicle->transform().position();
  const eng::Object* crash_door = vehicle->crash_door_point.Get();
  // A crashed vehicle is entered by its crash door when it has one. In both branches the nearer of
  // the door and its clone is the target; with neither, it stays the vehicle's own position.
  if (vehicle->crash && crash_door) {
    const eng::Object* clone = vehicle->crash_door_point_clone.Get();
    target = (clone && distance(clone) < distance(crash_door) ? clone : crash_door)
                 ->transform()
                 .position();
  } else {
    const eng::Object* door = seat->door_point.Get();
    const eng::Object* clone = seat->door_point_clone.Get();
    if (clone && (!door || distance(clone) < distance(door)))
      target = clone->transform().position();
  }
  const eng::Vector3 to = target - here;
  const float d = to.Magnitude();
  if (d < kBoardDistance) {
    SitVehicle(vehicle, go_vehicle_place);
    return true;
  }
  // Too far away, the walk is abandoned: with a limit of 30, a target at 30.5 clears
  // go_to_vehicle.
  if (d > static_cast<float>(go_car_distance)) {
    go_to_vehicle = nullptr;
    return true;
  }
  const eng::Vector3 look = eng::Quaternion::LookRotation(to).EulerAngles();
  SetRotationY(look.y, 1);
  // The division gives a unit direction; the test guards against dividing by a length near zero.
  direction = d < 1e-5f ? eng::Vector3::Zero() : to / d;
  return true;
}

// ---- calls ----

void sc_man::SetTaxi(int _taxi) {
  // The argument is a vehicle's view id, as an object reference would mean nothing on another
  // peer; 0 withdraws the call.
  eng::RPC(*this, "SetTaxiRpc", eng::RpcTarget::kAll, _taxi);
}

void sc_man::SetTaxiRpc(int _taxi) {
  if (_taxi == 0) {
    script_vehicle_challenge = nullptr;
    return;
  }
  // An id that matches no vehicle here leaves the earlier value in place.
  if (sc_vehicle* vehicle = FindVehicleByView(script_game.Get(), _taxi)) {
    script_vehicle_challenge = vehicle;
  }
}

void sc_man::UndoChallenge() {
  eng::RPC(*this, "UndoChallengeRpc", eng::RpcTarget::kOwner);
}

void sc_man::UndoChallengeRpc() {
  const WorldAssets* game = script_game.Get();
  const WorldRules* network = game ? game->script_network.Get() : nullptr;
  // Only the character the local player holds may touch the window; SetPlayer in sc_player sets
  // this link.
  if (!network || network->script_man.Get() != this) return;
  if (WindowOpener* windows = network->script_windows.Get()) windows->UndoChallenge();
}

void sc_man::ReflectSeats(eng::TypeBuilder<sc_man>& t) {
  // The method names must match the strings given to eng::RPC above, which the compiler cannot
  // check.
  t.Field("net_place", &sc_man::net_place);
  t.Method("SetTaxi", &sc_man::SetTaxi);
  t.Method("SetTaxiRpc", &sc_man::SetTaxiRpc);
  t.Method("UndoChallenge", &sc_man::UndoChallenge);
  t.Method("UndoChallengeRpc", &sc_man::UndoChallengeRpc);
}
