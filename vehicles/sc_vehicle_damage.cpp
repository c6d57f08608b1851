// Crash sounds and damage, death, the wreck look and removal of sc_vehicle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game_base/character.h"
#include "game_base/peer_values.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/vehicle_driver.h"
#include "vehicles/vehicle_traffic.h"

namespace {

constexpr float kWreckEffectSeconds = 3;
constexpr int kHideHealthBarProcent = 14;
const eng::Color kWreckColor{0.12f, 0.11f, 0.1f, 1};

// Health after a loss, held within 0 and the maximum whatever the amount (a negative loss
// repairs no further than new).
int LessHealth(int health, int amount, int most) {
  // Subtracted in 64 bits because a large negative amount would overflow an int. With a maximum of
  // 500, health 100 less 30 gives 70, less 250 gives 0, and less -900 gives 500.
  const int64_t left = static_cast<int64_t>(health) - amount;
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::max(most, 0)));
}

eng::Object* RootObject(eng::Object& object) {
  return &object.transform().root()->object();
}

}  // namespace

// Only the owner judges a crash, so one hit is not counted again by each peer that simulates a
// copy. The early return on empty contacts also protects the front() call below.
void sc_vehicle::OnCollisionEnter(const eng::Collision& collision) {
  if (!IsOwner() || collision.contacts.empty() || !collision.object) return;
  const float s = collision.relative_velocity.Magnitude();
  if (s <= kCrashMinSpeed) return;
  const eng::Collider* mine = collision.contacts.front().this_collider;
  const eng::Transform* parent = transform().parent();
  // Contacts reported for a collider on the object this vehicle is parented to are not its own
  // crashes.
  if (mine && parent && &mine->object() == &parent->object()) return;
  eng::Object* other_root = RootObject(*collision.object);
  if (other_root->CompareTag("Player")) return;

  // Sent before the damage tests, so hitting scenery without a rigidbody is heard but does no
  // harm.
  eng::RPC(*this, "CrushRpc", eng::RpcTarget::kAll, s > kCrashHighSpeed);

  if (!script_health || !other_root->GetComponent<eng::Rigidbody>()) return;
  // When script_vehicle_damage is set, only a crash with that one object hurts.
  if (script_vehicle_damage && &script_vehicle_damage->object() != other_root) return;
  // Only whole units of speed count: 12.7 is charged as 12 times the factor, and the product
  // saturates instead of overflowing the int.
  Damage(eng::Mathf::SaturateToInt(std::trunc(s) * kCrashDamagePerSpeed));
}

// Each peer draws its own clip, so the same crash may sound different from one peer to another.
void sc_vehicle::CrushRpc(bool high) {
  eng::AudioSource* source = audio_source_crush.Get();
  if (!source || !script_game) return;
  const auto& clips = high ? script_game->sound_car_crush_high : script_game->sound_car_crush;
  if (clips.empty()) return;
  const auto& path =
      clips[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(clips.size())))];
  if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(path))
    source->PlayOneShot(clip);
}

// In multiplayer the loss is only forwarded to the owner, and the return keeps the bar and driver
// reactions below to offline play.
void sc_vehicle::Damage(int amount) {
  if (death) return;
  if (IsMultiplayer()) {
    eng::RPC(*this, "DamageRpc", eng::RpcTarget::kOwner, amount);
    return;
  }
  TakeDamage(amount);
  HideLowHealthBar();
  SpeedAwayDriver();
}

void sc_vehicle::DamageRpc(int amount) {
  // Tested again on arrival, so a peer that does not own the vehicle leaves its health alone.
  if (IsOwner()) TakeDamage(amount);
}

void sc_vehicle::TakeDamage(int amount) {
  // The ceiling is the larger of the current health and health_max, so a vehicle above its maximum
  // is not cut down to it by a small hit: 1200 of 1000 less 50 leaves 1150.
  health = LessHealth(health, amount, std::max(health, health_max));
  if (health <= 0) Death();
}

// A badly hurt car loses its bar, offline only.
void sc_vehicle::HideLowHealthBar() {
  if (!script_health || health_procent > kHideHealthBarProcent) return;
  script_health->object().SetActive(false);
  // Clearing the reference also ends crash damage, because OnCollisionEnter needs script_health.
  script_health.Reset();
}

// An attacked AI car that is not racing yet races away.
void sc_vehicle::SpeedAwayDriver() {
  auto* driver = GetComponent<VehicleDriver>();
  // The racer flag makes this happen once: a limit of 10 becomes 30 at the first hit and stays
  // there at the next.
  if (!driver || driver->racer) return;
  driver->racer = true;
  driver->max_speed *= 3;
  driver->throttle = 1;
}

// Runs on the peer that found the health spent; through DeathRpc the others only get health 0.
// DeathEffect has to be what sets death: set any earlier, the flag would make DeathEffect return
// before it had done anything.
void sc_vehicle::Death() {
  if (death) return;
  if (IsMultiplayer()) eng::RPC(*this, "DeathRpc", eng::RpcTarget::kAll);
  KillOccupants();
  CreateExplosion();
  Invoke("DestroyVehicle", kWreckRemovalSeconds);
  DeathEffect();
}

void sc_vehicle::DeathRpc() {
  health = 0;
}

// No kill is credited for those who burn with the car.
void sc_vehicle::KillOccupants() {
  for (const ClassVehiclePlace& seat : place) {
    if (Character* man = seat.man.Get()) {
      man->Damage(kOccupantDeathDamage, eng::Vector3::Zero(), eng::Vector3::Zero(), 0);
    }
  }
}

void sc_vehicle::CreateExplosion() {
  // Entry 1 is the one used, so a list with a single entry gives no blast.
  if (!script_game || script_game->explosion.size() <= 1) return;
  const eng::TemplateRef& blast = script_game->explosion[1];
  if (!blast) return;
  // The blast finds the registry on the scene object "Game" itself.
  runtime().Instantiate(*blast.get, transform().position(), transform().rotation());
}

// Turns the vehicle into a wreck on this peer alone, without killing, exploding or scheduling
// removal. The flag lets it run once until ReSpawnRpc clears it.
void sc_vehicle::DeathEffect() {
  if (death) return;
  death = true;
  ApplyWreckLook();
  StopController();
  RemoveParts();
  ShowWreckEffect();
  Reset();
}

void sc_vehicle::ApplyWreckLook() {
  for (const auto& renderer : detail_color) {
    if (!renderer) continue;
    if (script_game) {
      // The shared wreck material replaces the whole paint; without a registry the existing
      // material is only darkened.
      renderer->set_material(script_game->death_material);
    } else {
      renderer->material().color = kWreckColor;
    }
  }
  for (const auto& renderer : glass) {
    if (renderer) renderer->set_enabled(false);
  }
}

void sc_vehicle::StopController() {
  // A car's controller is destroyed outright, while a bike's stays and is told of the death.
  if (auto* control = GetComponent<VehicleControl>()) {
    runtime().Destroy(control);
  } else if (auto* bike = GetComponent<BikeControl>()) {
    bike->Death();
  }
}

void sc_vehicle::RemoveParts() {
  for (eng::Ref<eng::Object>* part : {&wheels, &wheels2, &sounds}) {
    if (*part) runtime().Destroy(part->Get());
  }
}

void sc_vehicle::ShowWreckEffect() {
  if (!script_game || script_game->explosion_effect.size() <= 1) return;
  const eng::TemplateRef& fire = script_game->explosion_effect[1];
  if (!fire) return;
  eng::Object* effect =
      runtime().Instantiate(*fire.get, transform().position(), transform().rotation());
  if (effect) runtime().Destroy(effect, kWreckEffectSeconds);
}

// ---- removal and revival ----

void sc_vehicle::DestroyVehicle() {
  eng::RPC(*this, "DestroyVehicleRpc", eng::RpcTarget::kOwner);
}

void sc_vehicle::DestroyVehicleRpc() {
  // A wreck that someone alive still sits in is left standing. DestroyTrafficVehicleRpc makes no
  // such test.
  if (!IsOwner() || HasLivingOccupant()) return;
  RemoveVehicle();
}

void sc_vehicle::DestroyTrafficVehicle() {
  eng::RPC(*this, "DestroyTrafficVehicleRpc", eng::RpcTarget::kOwner);
}

void sc_vehicle::DestroyTrafficVehicleRpc() {
  if (IsOwner()) RemoveVehicle();
}

bool sc_vehicle::HasLivingOccupant() const {
  return std::any_of(place.begin(), place.end(), [](const ClassVehiclePlace& seat) {
    return seat.man && !seat.man->death;
  });
}

// Leaves the registry and traffic lists before the object is destroyed, so neither keeps a
// reference to it; the same pass sweeps out references that are already empty. Callers decide
// beforehand whether removal is allowed.
void sc_vehicle::RemoveVehicle() {
  if (script_game) {
    std::erase_if(script_game->vehicle,
                  [this](const eng::Ref<sc_vehicle>& v) { return !v || v.Get() == this; });
  }
  if (VehicleTraffic* traffic = script_traffic.Get(); traffic && out_traffic) {
    std::erase_if(traffic->vehicle_out,
                  [this](const eng::Ref<sc_vehicle>& v) { return !v || v.Get() == this; });
  }
  auto* manager = eng::NetworkManager::Of(*this);
  // Destroying through the manager needs a view; without one, or offline, the object is destroyed
  // locally.
  if (IsMultiplayer() && manager && network_view) {
    manager->Destroy(object());
  } else {
    runtime().Destroy(&object());
  }
}

void sc_vehicle::ReSpawn() {
  eng::RPC(*this, "ReSpawnRpc", eng::RpcTarget::kAll);
}

// The wreck look stays; a revived vehicle is no longer due for the wreck's removal.
void sc_vehicle::ReSpawnRpc() {
  object().SetActive(true);
  Reset();
  death = false;
  health = health_max;
  // Must use the same name that Death passed to Invoke. Otherwise the pending call would still
  // remove the revived vehicle if nobody alive was aboard.
  CancelInvoke("DestroyVehicle");
  if (rigid_body) {
    rigid_body->set_velocity(eng::Vector3::Zero());
    rigid_body->set_angular_velocity(eng::Vector3::Zero());
  }
  // Only the owner moves it; copies follow the pose in its next records.
  if (respawn && IsOwner()) ReturnToStart();
}

void sc_vehicle::ReturnToStart() {
  PlaceAt(start_position, start_rotation);
}

void sc_vehicle::ReturnTo(const eng::Vector3& position, const eng::Vector3& euler) {
  eng::RPC(*this, "ReturnToRpc", eng::RpcTarget::kOwner, position, euler);
}

void sc_vehicle::ReturnToRpc(const eng::Vector3& position, const eng::Vector3& euler) {
  // The pose comes from another peer, so it is range-checked before it reaches the body. Unlike
  // ReSpawnRpc, this refills the health but does not clear death.
  if (!IsOwner() || !peer_values::InWorld(position) || !peer_values::InWorld(euler)) return;
  PlaceAt(position, euler);
  health = health_max;
}

// Placed there at rest.
void sc_vehicle::PlaceAt(const eng::Vector3& position, const eng::Vector3& euler) {
  const eng::Quaternion rotation = eng::Quaternion::Euler(euler);
  // Body and transform both get the pose so that neither keeps the old one, and the speeds are
  // zeroed so that a vehicle caught falling does not carry on at that speed.
  if (rigid_body) {
    rigid_body->set_position(position);
    rigid_body->set_rotation(rotation);
    rigid_body->set_velocity(eng::Vector3::Zero());
    rigid_body->set_angular_velocity(eng::Vector3::Zero());
  }
  transform().set_position(position);
  transform().set_rotation(rotation);
}
