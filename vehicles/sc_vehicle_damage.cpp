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
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game_base/character.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr float kWreckEffectSeconds = 3;
constexpr int kHideHealthBarProcent = 14;
const eng::Color kWreckColor{0.12f, 0.11f, 0.1f, 1};

// Health after a loss, held within 0 and the maximum whatever the amount (a negative loss
// repairs no further than new).
int LessHealth(int health, int amount, int most) {
  const int64_t left = static_cast<int64_t>(health) - amount;
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::max(most, 0)));
}

eng::Object* RootObject(eng::Object& object) {
  return &object.transform().root()->object();
}

}  // namespace

void sc_vehicle::OnCollisionEnter(const eng::Collision& collision) {
  if (!IsOwner() || collision.contacts.empty() || !collision.object) return;
  const float s = collision.relative_velocity.Magnitude();
  if (s <= kCrashMinSpeed) return;
  const eng::Collider* mine = collision.contacts.front().this_collider;
  const eng::Transform* parent = transform().parent();
  if (mine && parent && &mine->object() == &parent->object()) return;
  eng::Object* other_root = RootObject(*collision.object);
  if (other_root->CompareTag("Player")) return;

  eng::RPC(*this, "CrushRpc", eng::RpcTarget::kAll, s > kCrashHighSpeed);

  if (!script_health || !other_root->GetComponent<eng::Rigidbody>()) return;
  if (script_vehicle_damage && &script_vehicle_damage->object() != other_root) return;
  Damage(eng::Mathf::SaturateToInt(std::trunc(s)) * kCrashDamagePerSpeed);
}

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

void sc_vehicle::Damage(int amount) {
  if (death) return;
  if (IsMultiplayer()) {
    eng::RPC(*this, "DamageRpc", eng::RpcTarget::kOwner, amount);
    return;
  }
  health = LessHealth(health, amount, std::max(health, health_max));
  if (health <= 0) Death();
  if (script_health && health_procent <= kHideHealthBarProcent) {
    script_health->object().SetActive(false);
    script_health.Reset();
  }
}

void sc_vehicle::DamageRpc(int amount) {
  if (!IsOwner()) return;
  health = LessHealth(health, amount, std::max(health, health_max));
  if (health <= 0) Death();
}

void sc_vehicle::Death() {
  if (death) return;
  if (IsMultiplayer()) eng::RPC(*this, "DeathRpc", eng::RpcTarget::kAll);
  if (script_game && script_game->explosion.size() > 1 && script_game->explosion[1]) {
    runtime().Instantiate(*script_game->explosion[1].get, transform().position(),
                          transform().rotation());
  }
  Invoke("DestroyVehicle", kWreckRemovalSeconds);
  DeathEffect();
}

void sc_vehicle::DeathRpc() {
  health = 0;
}

void sc_vehicle::DeathEffect() {
  if (death) return;
  death = true;
  for (const auto& renderer : detail_color) {
    if (renderer) renderer->material().color = kWreckColor;
  }
  for (const auto& renderer : glass) {
    if (renderer) renderer->set_enabled(false);
  }
  if (auto* control = GetComponent<VehicleControl>()) runtime().Destroy(control);
  for (eng::Ref<eng::Object>* part : {&wheels, &wheels2, &sounds}) {
    if (*part) runtime().Destroy(part->Get());
  }
  if (script_game && script_game->explosion_effect.size() > 1 && script_game->explosion_effect[1]) {
    eng::Object* effect = runtime().Instantiate(*script_game->explosion_effect[1].get,
                                                transform().position(), transform().rotation());
    if (effect) runtime().Destroy(effect, kWreckEffectSeconds);
  }
  Reset();
}

void sc_vehicle::DestroyVehicle() {
  eng::RPC(*this, "DestroyVehicleRpc", eng::RpcTarget::kOwner);
}

void sc_vehicle::DestroyVehicleRpc() {
  if (!IsOwner()) return;
  for (const ClassVehiclePlace& seat : place) {
    if (seat.man && !seat.man->death) return;
  }
  if (script_game) {
    auto& list = script_game->vehicle;
    std::erase_if(list, [this](const eng::Ref<sc_vehicle>& v) { return !v || v.Get() == this; });
  }
  auto* manager = eng::NetworkManager::Of(*this);
  if (IsMultiplayer() && manager && network_view) {
    manager->Destroy(object());
  } else {
    runtime().Destroy(&object());
  }
}
