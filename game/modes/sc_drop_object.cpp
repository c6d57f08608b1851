/*
 * Flies a crate to its target, drops it to the ground and then releases its pickup. Update moves
 * the crate according to its condition and afterwards calls SetCondition if the condition changed,
 * whether Fall or a received record changed it. SetCondition does the one-time work of each stage,
 * such as finding the ground. The record carries the condition alone, so each peer computes
 * position and landing itself.
 */
#include "game/modes/sc_drop_object.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/net/serialize_stream.h"
#include "game/modes/mode_rules.h"
#include "game_base/world_assets.h"
#include "weapons/sc_weapon_network.h"

using Condition = sc_drop_object::EnumCondition;

void sc_drop_object::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
}

void sc_drop_object::Update() {
  const float dt = runtime().time().delta_time();
  if (condition == Condition::Fly) {
    Glide(dt);
  } else if (condition == Condition::Drop || condition == Condition::Dropped) {
    Fall(dt);
  }
  if (condition != old_condition) SetCondition(condition);
}

void sc_drop_object::Glide(float dt) {
  ScaleParachute(1, dt);
  // Without a target the crate hangs in place with its parachute opening.
  if (target_position == eng::Vector3::Zero()) return;
  // SetCondition is called directly so that the ground is found before the first Fall; otherwise
  // Fall would still aim at the glide target.
  if (MoveTowardsTarget(speed * dt) < kArrived) SetCondition(Condition::Drop);
}

void sc_drop_object::Fall(float dt) {
  // From the default 5 to 50 at 10 a second, the fall takes 4.5 seconds to reach full speed.
  speed = eng::Mathf::MoveTowards(speed, drop_speed, kFallAcceleration * dt);
  ScaleParachute(0, dt);
  if (target_position == eng::Vector3::Zero()) return;
  if (MoveTowardsTarget(speed * dt) >= kArrived) return;
  if (target_rotation != eng::Vector3::Zero()) {
    transform().set_rotation(eng::Quaternion::RotateTowards(
        transform().rotation(), eng::Quaternion::Euler(target_rotation), kLandingTurn * dt));
  }
  // Fall keeps running once Dropped, which closes the last unit of distance and finishes the turn.
  // Update sees the new condition in this same frame and frees the pickup.
  if (condition != Condition::Dropped) condition = Condition::Dropped;
}

void sc_drop_object::ScaleParachute(float to, float dt) {
  eng::Object* canopy = parachute.Get();
  if (!canopy) return;
  const eng::Vector3 target{to, to, to};
  // The step is a distance in three dimensions: from 0 to (1, 1, 1) is about 1.73, so at speed 5
  // the parachute opens in about 0.35 seconds.
  canopy->transform().set_local_scale(
      eng::Vector3::MoveTowards(canopy->transform().local_scale(), target, parachute_speed * dt));
}

float sc_drop_object::MoveTowardsTarget(float step) {
  const eng::Vector3 at = eng::Vector3::MoveTowards(transform().position(), target_position, step);
  transform().set_position(at);
  return (target_position - at).Magnitude();
}

void sc_drop_object::SetCondition(EnumCondition _condition) {
  switch (_condition) {
    case Condition::None:
    case Condition::Fly:
      // Glide opens the parachute from this zero scale.
      if (eng::Object* canopy = parachute.Get()) canopy->transform().set_local_scale(eng::Vector3::Zero());
      break;
    case Condition::Drop:
      FindGround();
      break;
    case Condition::Dropped:
      if (sc_weapon_network* pickup = script_weapon.Get()) pickup->condition = 0;
      break;
  }
  condition = _condition;
  old_condition = _condition;
}

void sc_drop_object::FindGround() {
  const WorldAssets* game = script_game.Get();
  const uint32_t mask = game ? static_cast<uint32_t>(game->layer_static) : eng::kAllLayers;
  eng::RaycastHit hit;
  // On a miss the targets stay as they were, so a crate that has just finished its glide counts as
  // landed at its glide target.
  if (!eng::Physics::Raycast(transform().position(), eng::Vector3::Down(), &hit, kGroundRay, mask,
                             eng::QueryTriggerInteraction::kIgnore)) {
    return;
  }
  target_position = hit.point;
  // For an upright crate on level ground this is zero, which Fall takes as nothing to turn.
  target_rotation = eng::Quaternion::FromToRotation(transform().up(), hit.normal).EulerAngles();
}

// --- Replication.

void sc_drop_object::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(static_cast<int32_t>(condition));
    return;
  }
  int32_t received = 0;
  if (!stream.ReceiveNext(&received)) {
    eng::Log::Warn("sc_drop_object: crate record is malformed: ", stream.error());
    return;
  }
  if (received < 0 || received > static_cast<int32_t>(Condition::Dropped)) {
    eng::Log::Warn("sc_drop_object: ignored the condition ", received);
    return;
  }
  // Only stored here; the next Update compares it with old_condition and runs the stage's one-time
  // work.
  condition = static_cast<Condition>(received);
}

void sc_drop_object::Reflect(eng::TypeBuilder<sc_drop_object>& t) {
  t.Field("script_weapon", &sc_drop_object::script_weapon);
  t.Field("condition", &sc_drop_object::condition);
  t.Field("speed", &sc_drop_object::speed);
  t.Field("drop_speed", &sc_drop_object::drop_speed);
  t.Field("parachute_speed", &sc_drop_object::parachute_speed);
  t.Field("parachute", &sc_drop_object::parachute);
}
