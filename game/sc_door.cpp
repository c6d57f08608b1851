/*
 * Keeps a breakable door whose whole replicated state is its health. Hits and rams go through
 * Damage to the master client, where DamageRpc lowers the health; sc_door_network carries the
 * number to the other peers. There Update sees that health and the activate flag disagree and
 * calls Activate, which swaps the intact door for its debris or back.
 */
#include "game/sc_door.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/sc_camera_new.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/sc_game.h"

void sc_door::Awake() {
  // Overrides any health value set for the object, so a door starts whole.
  health = max_health;
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
}

// Gives an empty text for a broken door. The division is in whole numbers: with a maximum of 200
// one per cent is 2, so a health of 75 shows "37 %". The check avoids dividing by zero when the
// maximum is below 100.
std::string sc_door::HealthLabel(int health, int max_health) {
  if (health <= 0) return {};
  const int per_cent = max_health / 100;
  return std::to_string(per_cent > 0 ? health / per_cent : 0) + " %";
}

void sc_door::Update() {
  // Replicated health breaks or stands up the door on every peer.
  if (health <= 0 && activate) {
    Activate(false);
  } else if (health > 0 && !activate) {
    Activate(true);
  }
  ShowLabel();
}

void sc_door::ShowLabel() {
  eng::TextMesh* label = health_mesh.Get();
  if (!label) return;
  label->text = HealthLabel(health, max_health);
  const sc_game* game = script_game.Get();
  const sc_camera_new* camera = game ? game->script_camera.Get() : nullptr;
  if (camera && camera->camera_main_transform) {
    // Copying the camera's angles keeps the text facing the local viewer.
    label->transform().set_euler_angles(camera->camera_main_transform->euler_angles());
  }
}

void sc_door::Damage(float damage) {
  eng::RPC(*this, "DamageRpc", eng::RpcTarget::kMasterClient, damage);
}

void sc_door::DamageRpc(float damage) {
  // Checked before any arithmetic, as a negative amount would heal the door and NaN passes both
  // comparisons.
  if (!std::isfinite(damage) || damage < 0 || damage > kMaxDamage) {
    eng::Log::Warn("sc_door: ignored a damage of ", damage);
    return;
  }
  if (!activate || !bullet_damage || health <= 0) return;
  // Fractions are dropped: 12.7 takes 12 and 0.9 takes nothing. Health is positive here, so
  // subtracting even the largest int cannot overflow.
  health -= eng::Mathf::SaturateToInt(std::trunc(damage));
  if (health <= 0) {
    health = 0;
    Activate(false);
  }
}

// Sets the flag that Update compares with health, so a break made in DamageRpc is not repeated
// there. The debris is switched on before PushDebris gives its pieces their force.
void sc_door::Activate(bool value) {
  activate = value;
  if (eng::Object* intact = normal_transform.Get()) intact->SetActive(value);
  if (eng::Object* debris = death_transform.Get()) debris->SetActive(!value);
  if (value) {
    ResetDebris();
  } else if (force > 0) {
    PushDebris();
  }
}

// Each direct child returns to the local origin without rotation, so the pieces must be modelled
// to form the door in that pose. Zeroing the velocity keeps the last break's motion out of the
// next one.
void sc_door::ResetDebris() {
  eng::Object* debris = death_transform.Get();
  if (!debris) return;
  for (eng::Transform* piece : debris->transform().children()) {
    piece->set_local_position(eng::Vector3::Zero());
    piece->set_local_euler_angles(eng::Vector3::Zero());
    if (auto* body = piece->object().GetComponent<eng::Rigidbody>()) {
      body->set_velocity(eng::Vector3::Zero());
    }
  }
}

void sc_door::PushDebris() {
  eng::Object* debris = death_transform.Get();
  if (!debris) return;
  for (eng::Transform* piece : debris->transform().children()) {
    if (auto* body = piece->object().GetComponent<eng::Rigidbody>()) {
      // The push follows each piece's own downward axis, so its direction depends on how that
      // piece is turned.
      body->AddForce(-piece->up() * static_cast<float>(force), eng::ForceMode::kForce);
    }
  }
}

void sc_door::OnCollisionEnter(const eng::Collision& collision) {
  if (!force_damage || !collision.object) return;
  // The part that touches may be a child of a vehicle, so the body and its mass are taken from the
  // root.
  const eng::Object& root = collision.object->transform().root()->object();
  const auto* body = root.GetComponent<eng::Rigidbody>();
  if (!body || body->mass() <= kHeavyMass) return;
  const float speed = collision.relative_velocity.Magnitude();
  // Damage grows with momentum: 1500 mass units at a speed of 10 give 150, provided both
  // thresholds are passed.
  if (speed > kRamSpeed) Damage(speed * body->mass() / 100);
}

void sc_door::Reflect(eng::TypeBuilder<sc_door>& t) {
  // Any peer's shot may wear a door down; the master client checks the amount.
  using S = eng::net::CallSender;
  eng::net::AllowRemoteCalls<sc_door>({{"DamageRpc", S::kAnyone}});
  t.Field("script_game", &sc_door::script_game);
  t.Field("health", &sc_door::health);
  t.Field("max_health", &sc_door::max_health);
  t.Field("force", &sc_door::force);
  t.Field("bullet_damage", &sc_door::bullet_damage);
  t.Field("force_damage", &sc_door::force_damage);
  t.Field("health_mesh", &sc_door::health_mesh);
  t.Field("normal_transform", &sc_door::normal_transform);
  t.Field("death_transform", &sc_door::death_transform);
  t.Method("Damage", &sc_door::Damage);
  t.Method("DamageRpc", &sc_door::DamageRpc);
}

// --- The networked part.

void sc_door_network::Awake() {
  if (!script_door) script_door = GetComponent<sc_door>();
}

void sc_door_network::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  sc_door* door = script_door.Get();
  if (stream.is_writing()) {
    // Without a door a 0 is still sent, which keeps the record at one int32 for the reader.
    stream.SendNext(static_cast<int32_t>(door ? door->health : 0));
    return;
  }
  int32_t health = 0;
  if (!stream.ReceiveNext(&health)) {
    eng::Log::Warn("sc_door_network: door record is malformed: ", stream.error());
    return;
  }
  // Only the number is stored; the door's next Update does the switching. The inner max keeps the
  // upper bound from falling below 0, which std::clamp does not allow.
  if (door) door->health = std::clamp<int32_t>(health, 0, std::max(door->max_health, 0));
}

void sc_door_network::Reflect(eng::TypeBuilder<sc_door_network>& t) {
  t.Field("script_door", &sc_door_network::script_door);
}
