// The vehicle half of the player controller: asking for a seat, boarding, the driver's
// controls and keys, the turret, and leaving.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game_base/functions.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_convas_tumbler.h"
#include "gui/gui_label.h"
#include "gui/widget.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

using eng::Input;
using eng::KeyCode;

namespace {

// Rates are in units per second. At 5 the throttle goes from 0 to 1 in 0.2 s and from full forward
// to full reverse in 0.4 s.
constexpr float kThrottleRate = 5;
constexpr float kSteerKeyRate = 5;
constexpr float kSteerAxisRate = 10;
constexpr float kHeightRate = 5;
constexpr float kStandstill = 0.5f;
constexpr float kRoadRayLift = 0.3f;
constexpr float kRoadRayLength = 2;
constexpr float kRoadSnapAngle = 40;
constexpr float kRoadSteerAngle = 30;
constexpr int kWalkDistance = 10;

bool Held(const eng::Ref<gui_convas_button>& button) {
  return button && button->pressed;
}

// Callers run this every frame, so SetActive is reached only when the state really changes. A null
// object is ignored.
void Show(eng::Object* object, bool shown) {
  if (object && object->active_self() != shown) object->SetActive(shown);
}

// The result points into the vehicle's own `place` vector, so use it at once and do not keep it: a
// resize would leave it dangling. An index outside the vector gives null.
ClassVehiclePlace* SeatOf(sc_vehicle& vehicle, int place) {
  if (place < 0 || place >= static_cast<int>(vehicle.place.size())) return nullptr;
  return &vehicle.place[static_cast<size_t>(place)];
}

// Nearest hit of a ray that is not part of `self`.
bool RayPast(const eng::Vector3& from, const eng::Vector3& dir, float length,
             const eng::Transform* self, eng::RaycastHit* out) {
  // `out` is written only on a hit, and `found` keeps its distance from being read before the
  // first copy. The distances are compared here, so the order of the hits does not matter. `self`
  // must be a root transform, since it is compared with each hit's root.
  bool found = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, dir, length)) {
    eng::Transform* t = hit.transform();
    if (!t || t->root() == self) continue;
    if (!found || hit.distance < out->distance) *out = hit;
    found = true;
  }
  return found;
}

}  // namespace

// ---- ramps ----

float sc_player::ThrottleStep(float throttle, bool forward, bool back, float axis, float dt) {
  // Forward wins when both buttons are held, and the axis counts only when neither is. From
  // throttle 0 with forward held and dt 0.02 the result is 0.1.
  const float goal = forward ? 1.0f : back ? -1.0f : axis;
  return eng::Mathf::MoveTowards(throttle, goal, kThrottleRate * dt);
}

// The buttons steer at half the rate of the axis: from 0 with dt 0.02, `right` gives 0.1 while a
// full axis gives 0.2. The drink sway shifts only the axis goal, so a held button overrides it,
// and right wins over left.
float sc_player::SteerStep(float steer, bool right, bool left, float axis, float drink, float dt) {
  float goal = std::clamp(axis + drink, -1.0f, 1.0f);
  float rate = kSteerAxisRate;
  if (right) {
    goal = 1;
    rate = kSteerKeyRate;
  } else if (left) {
    goal = -1;
    rate = kSteerKeyRate;
  }
  return eng::Mathf::MoveTowards(steer, goal, rate * dt);
}

std::optional<float> sc_player::RoadSteer(float yaw) {
  // `d` is the signed turn still needed to reach the snapped heading. A d of 15 gives steer 0.5, a
  // d of 35 is clamped to 1, and from 40 degrees on there is no value, so a vehicle crossing the
  // grid diagonally is left alone.
  const float d = Functions::AngleSingle180(Functions::Snap(yaw, 90) - yaw);
  if (!(std::fabs(d) < kRoadSnapAngle)) return std::nullopt;
  return std::clamp(d / kRoadSteerAngle, -1.0f, 1.0f);
}

// ---- boarding ----

void sc_player::BoardingRequest() {
  WorldRules* network = script_network.Get();
  sc_man* man = ControlledMan();
  sc_vehicle* near = network ? network->near_vehicle.Get() : nullptr;
  if (!man || !near) return;
  // This only records the wish and sends the character's view id; BoardingStep checks on later
  // frames whether the seat was granted. Pressing again replaces the wish and restarts its waiting
  // time.
  script_vehicle_temp = near;
  vehicle_place_temp = network->near_place;
  seat_request_timer = 0;
  near->SetViewID(man->ViewId(), vehicle_place_temp);
}

void sc_player::BoardingStep(sc_man& man, float dt) {
  sc_vehicle* wanted = script_vehicle_temp.Get();
  if (!wanted) {
    script_vehicle_temp = nullptr;
    return;
  }
  if (wanted == script_vehicle.Get()) return;
  const int p = vehicle_place_temp;
  const WorldAssets* game = script_game.Get();
  // Without multiplayer no grant is awaited: the character is sent to the seat at once and the
  // wish is dropped, so GoToVehicle is called once per request.
  if (!(game && game->multiplayer)) {
    man.GoToVehicle(wanted, p, kWalkDistance);
    script_vehicle_temp = nullptr;
    return;
  }
  bool granted = false;
  // A passenger seat counts as granted when it carries this character's view id; id 0 is refused
  // so that two unset ids do not match. The driver's seat, place 0, is granted by owning the
  // vehicle's network view instead.
  if (p != 0) {
    const ClassVehiclePlace* seat = SeatOf(*wanted, p);
    granted = seat && man.ViewId() != 0 && seat->man_id == man.ViewId();
  } else {
    granted = wanted->network_view && wanted->network_view->is_mine();
  }
  if (granted) {
    man.SitVehicle(wanted, p);
    return;
  }
  // A request that is never granted lapses; a grant arriving later is handed back.
  seat_request_timer += dt;
  if (seat_request_timer <= kSeatRequestSeconds) return;
  eng::Log::Info("sc_player: seat ", p, " of ", wanted->object().name(), " was not granted");
  // The seat is released for everyone, and only when the index names an existing place. Clearing
  // the wish afterwards stops the polling, so the message goes out once per lapsed request.
  if (SeatOf(*wanted, p)) eng::RPC(*wanted, "OutVehicleRpc", eng::RpcTarget::kAll, p);
  script_vehicle_temp = nullptr;
  seat_request_timer = 0;
}

void sc_player::SitVehicle(sc_vehicle* _vehicle) {
  sc_camera_new* camera = script_camera.Get();
  if (controll && camera) camera->SetVehicleCam(false, -1);
  script_vehicle = _vehicle;
  script_vehicle_temp = nullptr;
  seat_request_timer = 0;
  ClassInput* in = class_input();
  // The button takes over the vehicle's lock state on boarding, because DriverControls later
  // copies the button's state back to the vehicle when it is pressed.
  if (_vehicle && in && in->but_car_lock) in->but_car_lock->locked = _vehicle->locked;
}

void sc_player::OutVehicle() {
  const sc_man* man = script_man.Get();
  sc_camera_new* camera = script_camera.Get();
  // The camera goes back to the man only if he is alive and controlled; the vehicle references
  // below are cleared in either case.
  if (man && !man->death && controll && camera) camera->SetManCam(false, -1, 0);
  script_vehicle = nullptr;
  script_vehicle_temp = nullptr;
}

void sc_player::SetVehicle(sc_vehicle* _vehicle, int _place) {
  sc_man* man = script_man.Get();
  sc_camera_new* camera = script_camera.Get();
  if (_vehicle) {
    DeathPlayer();
    if (man) man->GoToVehicle(_vehicle, _place, kWalkDistance);
    if (controll && camera) camera->SetVehicleCam(false, -1);
  } else {
    if (man && !man->death && controll && camera) camera->SetManCam(false, -1, 0);
    if (man) man->OutVehicle(false);
  }
  // Written after the calls above, so the argument decides the final value whatever those calls
  // leave in the field. Null means on foot.
  script_vehicle = _vehicle;
  script_vehicle_temp = nullptr;
}

// ---- driving ----

void sc_player::VehicleBranch(sc_man& man, float dt) {
  sc_vehicle* vehicle = script_vehicle.Get();
  if (!vehicle) return;
  // Driving input is applied only from place 0 of a vehicle this side owns. Passengers skip to the
  // leaving key and the lines after it.
  if (man.vehicle_place == 0 && vehicle->IsOwner()) {
    if (controll_local) {
      DriverControls(*vehicle, dt);
    } else {
      // The vehicle keeps its last throttle and steer, so while a window blocks driving they are
      // zeroed and the brake is applied; otherwise it would carry on with the old input.
      vehicle->throttle = 0;
      vehicle->steer = 0;
      vehicle->Brake(1);
      vehicle->shift = false;
    }
    DriverKeys(man, *vehicle);
    TurretControls(*vehicle);
    if (const sc_camera_new* camera = script_camera.Get()) {
      man.SetRotation({camera->rotate_y, camera->transform().euler_angles().y, 0});
    }
  }
  // OnFootKeys answers the same key by asking for a seat. UpdateControlled runs only one of the
  // two branches in a frame, so one release cannot both leave and board.
  if (Input::GetKeyUp(KeyCode::F) || widget::TakeDownPress(but_use.Get())) man.OutVehicle(false);
  // Crosshair() runs later in the frame but returns early for a seated man, so it does not show
  // the cross again.
  Show(cross.Get(), false);
  if (Input::GetKeyDown(KeyCode::R)) {
    if (WorldRules* network = script_network.Get()) network->AutoDrive(*vehicle);
  }
}

void sc_player::DriverControls(sc_vehicle& vehicle, float dt) {
  const ClassInput* in = class_input();
  const bool forward = in && Held(in->but_forward);
  const bool back = in && Held(in->but_back);
  const bool right = in && Held(in->but_right);
  const bool left = in && Held(in->but_left);
  const float horizontal = Input::GetAxis("Horizontal");
  // The ramps start from the vehicle's current values, so the vehicle itself holds the state
  // between frames.
  vehicle.throttle = ThrottleStep(vehicle.throttle, forward, back, Input::GetAxis("Vertical"), dt);
  vehicle.steer = SteerStep(vehicle.steer, right, left, horizontal, drink_steer, dt);
  // The lock is copied only on a press; copying it every frame would overwrite changes made to the
  // vehicle elsewhere.
  if (in && in->but_car_lock && in->but_car_lock->down_pressed) {
    vehicle.locked = in->but_car_lock->locked;
  }
  // This must follow SteerStep because it overwrites the steer computed there. Any steering button
  // or a non-zero axis switches it off for the frame.
  if (snap_road && !right && !left && horizontal == 0) AngleVehicleControl();

  const bool helicopter = vehicle.type == sc_vehicle::EnumVehicleType::helicopter;
  Show(air_controll.Get(), helicopter);
  if (helicopter) {
    if (gui_label* label = lab_air_heght.Get()) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1fm", static_cast<double>(vehicle.height));
      label->text = text;
    }
    const bool up = (in && Held(in->but_up)) || Input::GetKey(KeyCode::PageUp);
    const bool down = (in && Held(in->but_down)) || Input::GetKey(KeyCode::PageDown);
    if (up && vehicle.height < vehicle.height_max) {
      // Height changes by 5 units per second, and min and max stop it exactly at height_max and 0
      // even when the step is larger than the distance left.
      vehicle.height = std::min(vehicle.height + kHeightRate * dt, vehicle.height_max);
    }
    if (down && vehicle.height > 0) {
      vehicle.height = std::max(vehicle.height - kHeightRate * dt, 0.0f);
    }
  }

  // The brake is released every frame without Space, so the reverse hold below has to come after
  // this step to take effect.
  if (Input::GetKey(KeyCode::Space)) {
    vehicle.Brake(1);
  } else {
    vehicle.brake = false;
  }
  vehicle.shift = Input::GetKey(KeyCode::LeftShift);
  // Reverse from a standstill is held by the brake for its first half second.
  if (vehicle.throttle < 0 && std::fabs(vehicle.net_speed) < kStandstill) {
    brake_timer += dt;
    if (brake_timer < kReverseBrakeSeconds) vehicle.Brake(1);
  } else {
    // Leaving reverse, or reaching a speed of 0.5, restarts the timer, so each new reverse from a
    // standstill gets the full hold again.
    brake_timer = 0;
  }
}

void sc_player::DriverKeys(sc_man& man, sc_vehicle& vehicle) {
  if (Input::GetKeyDown(KeyCode::J)) ButSirena();
  if (Input::GetKeyDown(KeyCode::M)) {
    vehicle.AddForceRpc(-vehicle.transform().right() * kPushForce, eng::Vector3::Zero());
  }
  if (Input::GetKeyDown(KeyCode::K)) vehicle.Damage(500);
  if (Input::GetKeyDown(KeyCode::I)) man.Damage(50, {}, {}, 0);
  if (Input::GetKeyDown(KeyCode::E)) vehicle.EngineStop();
}

void sc_player::TurretControls(sc_vehicle& vehicle) {
  sc_vehicle_turret* turret = vehicle.script_turret.Get();
  if (!turret) return;
  const ClassInput* in = class_input();
  // With the mouse captured its left button fires and its right button zooms, as on foot.
  const bool captured = eng::Cursor::lock_state == eng::CursorLockMode::Locked;
  turret->fire = (in && in->but_fire_veh && in->but_fire_veh->pressed) ||
                 (captured && Input::GetMouseButton(0));
  sc_camera_new* camera = script_camera.Get();
  if (!camera) return;
  camera->zoom = (in && in->but_zoom_veh && in->but_zoom_veh->pressing) || test_zoom ||
                 (captured && Input::GetMouseButton(1));
  const eng::Transform* eye = camera->camera_main_transform;
  if (!eye) return;
  eng::RaycastHit hit;
  // The camera looks over the own vehicle: a ray through it would aim the gun at itself.
  if (RayPast(eye->position(), eye->forward(), kAimRayLength, vehicle.transform().root(), &hit)) {
    turret->target_pos = hit.point;
  } else {
    // With nothing in the way the target is a point 1000 units ahead, so the turret still follows
    // the view when aimed at the sky.
    turret->target_pos = eye->position() + eye->forward() * kAimRayLength;
  }
}

void sc_player::AngleVehicleControl() {
  sc_vehicle* vehicle = script_vehicle.Get();
  // The speed is signed, so reversing never passes this test, and neither does a standing or slow
  // vehicle.
  if (!vehicle || !(vehicle->net_speed > kRoadSnapSpeed)) return;
  eng::Transform& body = vehicle->transform();
  eng::RaycastHit hit;
  // The vehicle's own colliders are looked through: the ray starts inside the body.
  if (!RayPast(body.position() + eng::Vector3::Up() * kRoadRayLift, eng::Vector3::Down(),
               kRoadRayLength, body.root(), &hit) ||
      !hit.collider || hit.collider->object().tag() != "road") {
    return;
  }
  // Without a value the steer from SteerStep stays in place.
  if (const std::optional<float> steer = RoadSteer(body.euler_angles().y)) {
    vehicle->steer = *steer;
  }
}

void sc_player::ButSirena() {
  const sc_vehicle* vehicle = script_vehicle.Get();
  sc_sirena* siren = vehicle ? vehicle->script_sirena.Get() : nullptr;
  if (siren) siren->play = !siren->play;
}

void sc_player::ReflectDrive(eng::TypeBuilder<sc_player>& t) {
  // The strings are independent of the C++ names: renaming a member does not rename its entry
  // here, and lookups by the old name keep working only while the string stays.
  t.Field("vehicle_place_temp", &sc_player::vehicle_place_temp);
  t.Field("brake_timer", &sc_player::brake_timer);
  t.Method("BoardingRequest", &sc_player::BoardingRequest);
  t.Method("AngleVehicleControl", &sc_player::AngleVehicleControl);
  t.Method("ButSirena", &sc_player::ButSirena);
  t.Method("OutVehicle", &sc_player::OutVehicle);
}
