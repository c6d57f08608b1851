/*
 * Flies a helicopter from the inputs held in its sc_vehicle and spins its rotors. On the owner's
 * side each update runs the engine up or down until the vehicle reports it as working, then
 * applies lift, steering and tilt, checks the rotor for strikes and burns fuel. Other peers only
 * turn the rotors at the rate the owner publishes in net_rotor_rotate. Low health, a dead pilot or
 * a rotor strike leads to loss of control, which replaces the pilot's inputs, cuts the lift and
 * schedules the final damage.
 */
#include "vehicles/controllers/sc_helicopter.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game_base/character.h"
#include "game_base/world_assets.h"
#include "vehicles/physics/sc_trigger.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Clamp;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;
using Engine = sc_vehicle::EnumEngine;

void sc_helicopter::Start() {
  // A reference already set in the scene data is kept; the search is only the fallback. The other
  // three must sit on this same object.
  if (!script_game) script_game = WorldAssets::Find();
  script_vehicle = GetComponent<sc_vehicle>();
  network_view = GetComponent<eng::network_view>();
  rigid_body = GetComponent<eng::Rigidbody>();
}

// Full lift at 10 or more below the wanted height, fading to none on reaching it: height 50 at
// altitude 46 gives 0.4. The result is never negative, so descent is left to gravity.
float sc_helicopter::ClimbInput(float height, float y) {
  return Clamp((height - Clamp(y, 0.0f, kClimbCeiling)) / 10, 0.0f, 1.0f);
}

void sc_helicopter::Update() {
  const sc_vehicle* v = script_vehicle.Get();
  if (!v || v->death) return;
  const float dt = runtime().time().delta_time();
  if (v->IsOwner()) {
    UpdateOwner(dt);
  } else if (std::abs(v->net_rotor_rotate) > 0.01f) {
    SpinRotors(v->net_rotor_rotate, dt);
  }
}

void sc_helicopter::UpdateOwner(float dt) {
  sc_vehicle& v = *script_vehicle;
  v.rpm = Lerp(v.rpm, 2 * rotor_rotate, 10 * dt);
  if (v.engine == Engine::work) {
    if (controll_loss) {
      // Overwritten on each update, ahead of Fly, Steer and Tilt, so that whatever the pilot
      // enters has no effect.
      v.steer = kLossSteer;
      v.height = 0;
      v.throttle = throttle_loss;
      MoveEnginePitch(0, dt);
    } else if (static_cast<float>(v.health_procent) < kLossOfControlHealth || PilotDead()) {
      // From the next update the branch above runs instead, so this check doesn't schedule the
      // destruction twice.
      ControllLess();
    }
    // Order matters: Fly eases the throttle and Steer the steering that Tilt reads, and Steer sets
    // the heading that Tilt keeps.
    Fly(dt);
    Steer(dt);
    Tilt(dt);
    rotor_rotate = MoveTowards(rotor_rotate, kRotorFull, kRotorRate * dt);
    CheckRotorStrike();
    BurnFuel(dt);
  } else {
    RunEngine(dt);
  }
  if (std::abs(rotor_rotate) > 0.01f) SpinRotors(rotor_rotate, dt);
  // Published in every engine state, so the rotors on other peers also run down and stop.
  v.net_rotor_rotate = rotor_rotate;
}

// Lift toward the wanted altitude and drive along the nose; out of control there is no lift.
void sc_helicopter::Fly(float dt) {
  const sc_vehicle& v = *script_vehicle;
  const float climb = ClimbInput(v.height, transform().position().y);
  throttle_height_temp = Lerp(throttle_height_temp, climb, 3 * dt);
  throttle_temp = Lerp(throttle_temp, v.throttle, 5 * dt);
  direction_forward = transform().forward() * throttle_temp;
  // The vertical part comes from the climb input instead of the nose, so tipping forward doesn't
  // drive the helicopter into the ground.
  direction = {direction_forward.x, throttle_height_temp, direction_forward.z};
  direction_temp = eng::Vector3::Lerp(direction_temp, direction * speed, 5 * dt);
  // Returning only now keeps throttle_temp up to date, so the tilt still follows throttle_loss
  // while falling.
  if (controll_loss || !rigid_body) return;
  // The velocity term acts as drag. Level speed settles where it cancels the drive: a
  // direction_temp of 14 ends at 14 / 0.7 = 20.
  const eng::Vector3 push = (direction_temp - rigid_body->velocity() * 0.7f) * (dt * 100);
  rigid_body->AddForce(push, eng::ForceMode::kAcceleration);
}

void sc_helicopter::Steer(float dt) {
  steer_temp = Lerp(steer_temp, script_vehicle->steer, 5 * dt);
  if (std::abs(steer_temp) <= 0.1f) return;
  // The turn stands on the left of the product, so it goes about the world's vertical axis even
  // when the helicopter is banked.
  const eng::Quaternion turn =
      eng::Quaternion::Euler(0, steer_temp * rotation_speed * dt, 0) * transform().rotation();
  SetRotation(turn);
}

// Nose down with throttle, banked with steering, eased toward that pose.
void sc_helicopter::Tilt(float dt) {
  const float yaw = transform().local_euler_angles().y;
  // Full throttle means 20 degrees nose down and full steering 10 degrees of bank. The current yaw
  // is put back in, so this step doesn't alter the heading.
  const eng::Quaternion pose = eng::Quaternion::Euler(throttle_temp * 20, yaw, steer_temp * -10);
  const eng::Quaternion eased =
      eng::Quaternion::Lerp(transform().local_rotation(), pose, dt * rotation_speed * 0.05f);
  SetRotation(eng::Quaternion::Euler(eased.EulerAngles()));
}

void sc_helicopter::SetRotation(const eng::Quaternion& q) {
  // The body and the transform are both set, so Tilt reads the heading Steer has just written in
  // the same update.
  if (rigid_body) rigid_body->set_rotation(q);
  transform().set_rotation(q);
}

// Scenery only: vehicles and characters carry rigid bodies.
void sc_helicopter::CheckRotorStrike() {
  // A broken rotor isn't tested again, so the models are swapped and the strike damage dealt once
  // through this path.
  if (rotor_dam || !script_rotor_trigger) return;
  const eng::Transform* hit = script_rotor_trigger->hit_object.Get();
  if (!hit) return;
  const eng::Transform* root = hit->root();
  if (root && root->object().GetComponent<eng::Rigidbody>()) return;
  RotorDamage();
}

void sc_helicopter::BurnFuel(float dt) {
  sc_vehicle& v = *script_vehicle;
  gas_timer += dt;
  if (gas_timer <= kFuelTick) return;
  // The tick that uses the last unit leaves the engine running; it stops on the next one, so that
  // unit lasts its full time.
  if (v.gas <= 0) {
    v.EngineStop();
  } else {
    v.gas -= 1;
  }
  // The saved car's record follows each tick, including the one that stops the engine.
  if (v.save_car) v.save_car->gas = v.gas;
  gas_timer = 0;
}

// Spin-up and run-down: the pitch climbs 0.1 a second, and past 0.9 the vehicle's engine goes
// to work and the helicopter flies.
void sc_helicopter::RunEngine(float dt) {
  const sc_vehicle& v = *script_vehicle;
  float target = 0;
  if (v.engine == Engine::start) {
    MoveEnginePitch(1, dt);
    // The rotor spins up only while the engine is starting; in other states here the target stays
    // zero and it runs down.
    target = kRotorFull;
  } else {
    MoveEnginePitch(0, dt);
    if (eng::AudioSource* source = v.audio_source.Get()) {
      source->volume = MoveTowards(source->volume, 0, kPitchRate * dt);
    }
  }
  rotor_rotate = MoveTowards(rotor_rotate, target, kRotorRate * dt);
}

void sc_helicopter::MoveEnginePitch(float target, float dt) const {
  // A vehicle without an audio source is silent, but the pitch is then not tracked either.
  if (eng::AudioSource* source = script_vehicle->audio_source.Get()) {
    source->pitch = MoveTowards(source->pitch, target, kPitchRate * dt);
  }
}

void sc_helicopter::SpinRotors(float rate, float dt) const {
  // Rates are degrees per second about the local z axis. The second rotor turns against the first
  // and the rear one at twice the rate; a missing rotor is skipped.
  auto spin = [dt](eng::Transform* rotor, float by) {
    if (!rotor) return;
    eng::Vector3 e = rotor->local_euler_angles();
    e.z += by * dt;
    rotor->set_local_euler_angles(e);
  };
  spin(rotor1.Get(), rate);
  spin(rotor2.Get(), -rate);
  spin(rotor_back.Get(), 2 * rate);
}

bool sc_helicopter::PilotDead() const {
  const sc_vehicle& v = *script_vehicle;
  if (v.place.empty()) return false;
  // The first place is the pilot's. An empty seat doesn't count as a dead pilot, so a helicopter
  // nobody flies keeps control.
  const Character* pilot = v.place[0].man.Get();
  return pilot && pilot->death;
}

void sc_helicopter::ControllLess() {
  controll_loss = true;
  // Drawn once and kept, so the fall drifts one way, forward or backward, instead of jittering.
  throttle_loss = runtime().random().Range(-1.0f, 1.0f);
  if (back_collider) back_collider->object().SetActive(false);
  // Called by name, so the string must match the method registered in Reflect.
  Invoke("Damage", kDestroySeconds);
}

void sc_helicopter::RotorDamage() {
  // Set first, so CheckRotorStrike ignores the scenery still touching the rotor on later updates.
  rotor_dam = true;
  for (auto [intact, broken] : {std::pair{rotor_normal.Get(), rotor_damage.Get()},
                                std::pair{rotor_normal2.Get(), rotor_damage2.Get()}}) {
    if (intact) intact->object().SetActive(false);
    if (broken) broken->object().SetActive(true);
  }
  ControllLess();
  if (sc_vehicle* v = script_vehicle.Get()) {
    // A share of the health left now, not of the maximum, with the fraction cut off.
    v->Damage(static_cast<int>(kRotorStrikeShare * static_cast<float>(v->health)));
  }
}

void sc_helicopter::Damage() {
  // The full maximum is dealt, so the amount covers whatever health remains when the delay ends.
  if (sc_vehicle* v = script_vehicle.Get()) v->Damage(v->health_max);
}

// Scenery hit hard: this comes on top of the vehicle's own crash rule, which counts only bodies.
void sc_helicopter::OnCollisionEnter(const eng::Collision& collision) {
  sc_vehicle* v = script_vehicle.Get();
  // Only the owner deals the damage, so one crash isn't counted once per peer.
  if (!v || !v->IsOwner() || collision.contacts.empty() || !collision.object) return;
  const float s = collision.relative_velocity.Magnitude();
  if (s <= kCrashSpeed) return;
  const eng::Transform* root = collision.object->transform().root();
  if (root && root->object().GetComponent<eng::Rigidbody>()) return;
  // The speed is cut to a whole number before multiplying: 12.9 counts as 12.
  v->Damage(static_cast<int>(s) * kCrashDamagePerSpeed);
}

void sc_helicopter::Reflect(eng::TypeBuilder<sc_helicopter>& t) {
  t.Field("script_game", &sc_helicopter::script_game);
  t.Field("script_vehicle", &sc_helicopter::script_vehicle);
  t.Field("script_rotor_trigger", &sc_helicopter::script_rotor_trigger);
  t.Field("rotor1", &sc_helicopter::rotor1);
  t.Field("rotor2", &sc_helicopter::rotor2);
  t.Field("rotor_back", &sc_helicopter::rotor_back);
  t.Field("rotor_normal", &sc_helicopter::rotor_normal);
  t.Field("rotor_damage", &sc_helicopter::rotor_damage);
  t.Field("rotor_normal2", &sc_helicopter::rotor_normal2);
  t.Field("rotor_damage2", &sc_helicopter::rotor_damage2);
  t.Field("back_collider", &sc_helicopter::back_collider);
  t.Field("speed", &sc_helicopter::speed);
  t.Field("rotation_speed", &sc_helicopter::rotation_speed);
  t.Field("network_view", &sc_helicopter::network_view);
  t.Field("rigid_body", &sc_helicopter::rigid_body);
  t.Field("rotor_dam", &sc_helicopter::rotor_dam);
  t.Field("controll_loss", &sc_helicopter::controll_loss);
  t.Field("steer_temp", &sc_helicopter::steer_temp);
  t.Field("throttle_temp", &sc_helicopter::throttle_temp);
  t.Field("throttle_height_temp", &sc_helicopter::throttle_height_temp);
  t.Field("rotor_rotate", &sc_helicopter::rotor_rotate);
  t.Field("throttle_loss", &sc_helicopter::throttle_loss);
  t.Field("gas_timer", &sc_helicopter::gas_timer);
  t.Field("direction", &sc_helicopter::direction);
  t.Field("direction_temp", &sc_helicopter::direction_temp);
  t.Field("direction_forward", &sc_helicopter::direction_forward);
  // ControllLess and RotorDamage are called directly in this code, while Damage is reached by its
  // name through Invoke.
  t.Method("ControllLess", &sc_helicopter::ControllLess);
  t.Method("RotorDamage", &sc_helicopter::RotorDamage);
  t.Method("Damage", &sc_helicopter::Damage);
}
