/*
 * Runs one fire's life: each frame the current power sizes the flames and the collider and then
 * eases towards its target, while damage lowers it until the fire goes out. Damage reaches one
 * handler by two routes, a remote call to the owner or a direct call. When the handler brings the
 * power to 0 it switches the component off before it arranges the removal, and that off state is
 * what marks the fire as dead.
 */
#include "city/sc_fire.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game_base/world_assets.h"

namespace {

// Each axis of `size` not frozen becomes `value`.
eng::Vector3 Unfrozen(eng::Vector3 size, float value, bool x, bool y, bool z) {
  if (!x) size.x = value;
  if (!y) size.y = value;
  if (!z) size.z = value;
  return size;
}

}  // namespace

void sc_fire::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
  if (!audio_source) audio_source = GetComponent<eng::AudioSource>();
  if (!network_view) network_view = GetComponent<eng::network_view>();
  if (!particles) particles = object().GetComponentInChildren<eng::ParticleSystem>();
  if (!my_collider) my_collider = GetComponent<eng::BoxCollider>();
}

void sc_fire::Update() {
  SizeFlames();
  SizeCollider();
  Grow(runtime().time().delta_time());
}

void sc_fire::SizeFlames() {
  eng::ParticleSystem* flames = particles.Get();
  if (!flames) return;
  // Power 100 gives at most 100 particles, an emission rate of 100 and a scale of about 3.03 on
  // the axes that aren't frozen.
  flames->max_particles = static_cast<int>(fire_power);
  flames->emission_rate = fire_power;
  eng::Transform& shape = flames->transform();
  shape.set_local_scale(
      Unfrozen(shape.local_scale(), fire_power / kPowerPerScale, freez_x, freez_y, freez_z));
}

void sc_fire::SizeCollider() {
  eng::BoxCollider* body = my_collider.Get();
  if (!body) return;
  // The clamp keeps a weak fire large enough to hit: power 20 would give 0.61, so the side stays
  // at 1.
  const float side = std::clamp(fire_power / kPowerPerScale, kMinSize, kMaxSize);
  body->set_size(Unfrozen(body->size(), side, freez_x, freez_y, freez_z));
}

void sc_fire::Grow(float dt) {
  if (fire_power < 0) return;
  const float target = static_cast<float>(max_fire_power);
  const float step = kGrowth * dt;
  // min and max stop the step at the target, so the power doesn't swing around it: 99.9 with a
  // step of 0.2 ends at 100, not 100.1.
  fire_power = fire_power < target ? std::min(target, fire_power + step)
                                   : std::max(target, fire_power - step);
}

bool sc_fire::Multiplayer() const {
  const WorldAssets* registry = script_game.Get();
  return registry && registry->multiplayer;
}

void sc_fire::Damage(float _damage) {
  // Without a view there is nothing to send through, so the damage applies here even in
  // multiplayer.
  if (Multiplayer() && network_view) {
    network_view->RPC("DamageRpc", eng::RpcTarget::kOwner, _damage);
    return;
  }
  DamageRpc(_damage);
}

void sc_fire::DamageRpc(float _damage) {
  // A dead fire is disabled, so a late hit can't schedule its removal twice.
  if (!enabled()) return;
  // A NaN would stay in the power through every later sum, and a negative damage would feed the
  // fire.
  if (!std::isfinite(_damage) || _damage < 0) {
    eng::Log::Warn("sc_fire: ignored a damage of ", _damage, " to ", object().name());
    return;
  }
  fire_power -= _damage;
  if (fire_power > 0) return;
  GoOut();
  DestroyDead();
}

void sc_fire::GoOut() {
  set_enabled(false);
  if (eng::ParticleSystem* flames = particles.Get()) flames->Stop();
  if (eng::AudioSource* sound = audio_source.Get()) sound->Stop();
}

void sc_fire::DestroyDead() {
  if (!Multiplayer()) {
    runtime().Destroy(&object(), static_cast<float>(delete_timer));
    return;
  }
  if (delete_timer != 0) {
    // Invoke takes the method by name, so this string must match the one registered in Reflect.
    Invoke("DeleteTimer", static_cast<float>(delete_timer));
  } else {
    DeleteTimer();
  }
}

void sc_fire::DeleteTimer() {
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Falls through to the local destroy when there is no manager, no room, or the network destroy
  // reports false.
  if (manager && manager->in_room() && manager->Destroy(object())) return;
  runtime().Destroy(&object());
}

void sc_fire::Reflect(eng::TypeBuilder<sc_fire>& t) {
  eng::net::AllowRemoteCalls<sc_fire>({{"DamageRpc", eng::net::CallSender::kAnyone}});
  t.Field("script_game", &sc_fire::script_game);
  t.Field("audio_source", &sc_fire::audio_source);
  t.Field("particles", &sc_fire::particles);
  t.Field("my_collider", &sc_fire::my_collider);
  t.Field("network_view", &sc_fire::network_view);
  t.Field("fire_power", &sc_fire::fire_power);
  t.Field("max_fire_power", &sc_fire::max_fire_power);
  t.Field("delete_timer", &sc_fire::delete_timer);
  t.Field("freez_x", &sc_fire::freez_x);
  t.Field("freez_y", &sc_fire::freez_y);
  t.Field("freez_z", &sc_fire::freez_z);
  t.Method("DamageRpc", &sc_fire::DamageRpc);
  t.Method("DeleteTimer", &sc_fire::DeleteTimer);
}
