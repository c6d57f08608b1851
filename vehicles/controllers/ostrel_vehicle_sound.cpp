// The alternative car's sounds: the engine's pitch within the gear's speed band, wheel beats
// over bumps, tyre skids and the crash every peer hears.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/physics/collision.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Abs;
using eng::Mathf::Clamp;
using eng::Mathf::Lerp;

namespace {
// Closing speed that a hit must exceed to be heard; exactly 5 is still silent.
constexpr float kCrashSpeed = 5;
// Lowest engine pitch while driving, and the idle pitch when revving out of gear.
constexpr float kQuietFloor = 0.85f;
}  // namespace

// The source sits on a new child object at the car's position, so it moves with the car. It is
// fully spatial and doesn't start by itself; the caller decides when it plays.
eng::AudioSource* OstrelVehicleController::MakeSource(const char* name, float volume,
                                                      eng::AudioClip* clip, bool loop) {
  eng::Object* holder = object().scene().CreateObject(name, &transform());
  holder->transform().set_position(transform().position());
  eng::AudioSource* source = holder->AddComponent<eng::AudioSource>();
  source->min_distance = 10;
  source->spatial_blend = 1;
  source->volume = volume;
  source->clip = clip;
  source->loop = loop;
  source->play_on_awake = false;
  return source;
}

void OstrelVehicleController::SetUpSounds() {
  enableEngineSound = false;
  speedLerpSound = 5;
  // A sensibility of 2 gives thresholds of 0.5, 1.5 and 0.6, half of those for 1. The fallback to
  // 1 avoids dividing by zero.
  const float sens = _skidMarks.sensibility > 0 ? _skidMarks.sensibility : 1;
  sensibilitySkid1 = 1 / sens;
  sensibilitySKid2 = 3 / sens;
  maxSKidSensibility = 1.2f / sens;
  engine_source = MakeSource("Sound of engine", 0, _sounds.engineSound, true);
  // The loop starts silent at volume 0 and keeps running; later updates only move its volume and
  // pitch.
  if (_sounds.engineSound) engine_source->Play();
  wheel_beats_source = MakeSource("Sound of wheel beats", 0.25f, _sounds.wheelImpactSound, false);
  skid_source = MakeSource("Sound of skid", 1, _sounds.skiddingSound, false);
  const auto& crashes = _sounds.collisionSounds;
  // Each crash picks its clip; the set-up takes the first and leaves the game's random
  // sequence alone, so that a parked car changes nothing else in a scene.
  if (!crashes.empty() && crashes.front()) {
    crash_source = MakeSource("Sound of beats", 1, crashes.front(), false);
  }
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    // Starting from the real height keeps the first impact check from taking it for a jump.
    if (wheels[i]->wheelMesh)
      memory[i].last_height = wheels[i]->wheelMesh->transform().local_position().y;
    const float radius = wheels[i]->wheelCollider ? wheels[i]->wheelCollider->radius : 0;
    // A radius of 0.4 gives 0.0795, the height change in one update that counts as a bump.
    memory[i].impact_threshold = radius * 2.65f * 0.075f;
  }
}

// Only the target pitchAUD and the follow speed are set here; UpdateEngineSource moves the real
// pitch toward them.
void OstrelVehicleController::UpdatePitchTarget(float dt) {
  const float soes = _sounds.speedOfEngineSound;
  // Gear 0 and those below use the band of first gear. At 30 km/h with a top of 40 and soes 1.3
  // the target is 0.975.
  if (currentGear <= 0) {
    const float lo = GearMin(1);
    const float hi = GearMax(1);
    const float x = Clamp(KMh, lo, hi);
    pitchAUD = hi > 0 ? Clamp(x / hi * soes, kQuietFloor, soes) : kQuietFloor;
    return;
  }
  const float lo = GearMin(currentGear);
  const float hi = GearMax(currentGear);
  // Too slow for the gear, as after shifting up early: the target drops to the floor and the pitch
  // follows at a tenth of the normal speed.
  if (KMh < lo) {
    pitchAUD = kQuietFloor;
    speedLerpSound = 0.5f;
    return;
  }
  const float next = hi > 0 ? Clamp(KMh, lo, hi) / hi * soes : 0;
  // Back in the band the follow speed recovers gradually. The test stops at 4.9 because the easing
  // only approaches 5.
  if (speedLerpSound < 4.9f) speedLerpSound = Lerp(speedLerpSound, 5, dt);
  pitchAUD = next < kQuietFloor ? kQuietFloor : std::min(next, soes);
}

void OstrelVehicleController::UpdateEngineSource(float dt) {
  eng::AudioSource* engine = engine_source.Get();
  if (!_sounds.engineSound || !engine) return;
  const float soes = _sounds.speedOfEngineSound;
  if (theEngineIsRunning) {
    engine->volume = Lerp(engine->volume, Clamp(Abs(engineInput), 0.35f, 0.85f), 5 * dt);
    if (handBrakeTrue || currentGear == 0) {
      // Revving with the pedal alone.
      const float rev = kQuietFloor + Abs(verticalInput) * (0.7f * soes - kQuietFloor);
      engine->pitch = Lerp(engine->pitch, rev, 5 * dt);
    } else {
      engine->pitch = Lerp(engine->pitch, pitchAUD, dt * speedLerpSound);
    }
  } else if (enableEngineSound) {
    engine->volume = 1;
    engine->pitch = Lerp(engine->pitch, 0.7f, dt);
  } else {
    engine->volume = Lerp(engine->volume, 0, dt);
    engine->pitch = Lerp(engine->pitch, 0, dt);
  }
  // RemoteEngineSound reads this value, so it is written in all three engine states, including the
  // fade-out.
  if (script_vehicle) script_vehicle->net_engine_pitch = engine->pitch;
}

void OstrelVehicleController::RemoteEngineSound(float dt) {
  eng::AudioSource* engine = engine_source.Get();
  if (!engine || !script_vehicle) return;
  // Easing hides the steps between received values. The volume isn't shared, so a fixed one is
  // used.
  engine->pitch = Lerp(engine->pitch, script_vehicle->net_engine_pitch, dt);
  engine->volume = 0.8f;
}

void OstrelVehicleController::UpdateWheelImpacts() {
  if (!_sounds.wheelImpactSound) return;
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]->wheelMesh) continue;
    const float h = wheels[i]->wheelMesh->transform().local_position().y;
    // The change since the last update is compared, so slow suspension travel stays silent however
    // far it goes. The height is stored below whether or not a sound played.
    if (Abs(h - memory[i].last_height) > memory[i].impact_threshold && wheel_beats_source) {
      wheel_beats_source->PlayOneShot(_sounds.wheelImpactSound);
    }
    memory[i].last_height = h;
  }
}

void OstrelVehicleController::ReadWheelSlips() {
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    const eng::WheelCollider* c = wheels[i]->wheelCollider.Get();
    if (!c) continue;
    eng::WheelHit hit;
    // A wheel in the air keeps the slips of its last contact, while its revolutions are read
    // regardless.
    if (Grounded(i) && c->GetGroundHit(&hit)) {
      memory[i].lateral_slip = Abs(hit.sideways_slip);
      memory[i].forward_slip = Abs(hit.forward_slip);
    }
    memory[i].revolutions = Abs(c->rpm());
  }
}

float OstrelVehicleController::WheelspinLimit() const {
  const float sens = _skidMarks.sensibility;
  // A sensibility of 2 gives 40 km/h; the cap at 3 limits it to 60, and anything below 1 gives 20.
  return sens >= 1 ? 20 * std::min(sens, 3.0f) : 20;
}

// Judges one wheel from the values ReadWheelSlips stored last. With sensibility 1, locked means
// above 75 km/h at under 3 revolutions a minute, and spinning means below 20 km/h with a forward
// slip over 1.2.
bool OstrelVehicleController::LockedOrSpinning(int wheel) const {
  if (!Grounded(wheel)) return false;
  const WheelMemory& m = memory[static_cast<size_t>(wheel)];
  const bool locked = KMh > 75 * sensibilitySkid1 && m.revolutions < sensibilitySKid2;
  const bool spinning = KMh < WheelspinLimit() && m.forward_slip > maxSKidSensibility;
  return locked || spinning;
}

void OstrelVehicleController::UpdateSkidSound(float dt) {
  // Runs before the clip is tested, so LockedOrSpinning has fresh values even for a car without a
  // skid sound.
  ReadWheelSlips();
  if (!_sounds.skiddingSound || !skid_source) return;
  eng::AudioSource& source = *skid_source;
  float lateral = 0;
  bool any_grounded = false, any_locked = false, any_spin = false, any_slides = false;
  for (int i = 0; i < 4; ++i) {
    const WheelMemory& m = memory[static_cast<size_t>(i)];
    lateral += m.lateral_slip;
    any_locked |= m.revolutions < sensibilitySKid2;
    any_spin |= m.forward_slip > maxSKidSensibility;
    if (!Grounded(i)) continue;
    any_grounded = true;
    any_slides |= m.lateral_slip > sensibilitySkid1;
  }
  // The average sideways slip times 1.5: 0.4 on each wheel gives a volume of 0.6. Locked wheels or
  // wheelspin replace it with a fixed level.
  source.volume = lateral / 4 * 1.5f;
  forwardSKid = false;
  if (KMh > 75 * sensibilitySkid1 && any_locked && any_grounded) {
    forwardSKid = true;
    source.volume = 0.45f;  // locked wheels
  }
  if (KMh < WheelspinLimit() && any_spin && any_grounded) {
    forwardSKid = true;
    source.volume = 0.45f;  // wheelspin
  }
  source.clip = _sounds.skiddingSound;
  if (any_slides || forwardSKid) {
    // The source doesn't loop, so it is started again once the clip has run out, but not while it
    // still plays.
    if (!source.is_playing()) source.Play();
    return;
  }
  // The volume was set anew from the slip above, so this lowers that value rather than fading from
  // the last frame. Below 0.3 the sound ends.
  source.volume = Lerp(source.volume, 0, 30 * dt);
  if (source.volume < 0.3f) source.Stop();
}

// ---- crash ----

void OstrelVehicleController::OnCollisionEnter(const eng::Collision& collision) {
  // Set before the early returns, since UpdateAirAttitude needs the flag after soft and silent
  // contacts too.
  colliding = true;
  if (Remote() || collision.contacts.empty()) return;
  if (collision.relative_velocity.Magnitude() <= kCrashSpeed) return;
  const eng::Collider* mine = collision.contacts.front().this_collider;
  const eng::Transform* parent = transform().parent();
  // Contacts made by a collider on the car's parent object make no crash sound.
  if (mine && parent && &mine->object() == &parent->object()) return;
  if (_sounds.collisionSounds.empty()) return;
  // The sender is among the receivers, so the owner hears the crash through the same call and
  // plays nothing here.
  eng::RPC(*this, "CrushRpc", eng::RpcTarget::kAll);
}

void OstrelVehicleController::CrushRpc() {
  eng::AudioSource* source = crash_source.Get();
  const auto& clips = _sounds.collisionSounds;
  if (!source || clips.empty()) return;
  // The upper bound is exclusive: three clips give 0 to 2. The index isn't sent, so peers may play
  // different clips for one crash.
  const int pick = runtime().random().Range(0, static_cast<int>(clips.size()));
  source->clip = clips[static_cast<size_t>(pick)];
  if (source->clip) source->PlayOneShot(source->clip);
}

void OstrelVehicleController::OnCollisionStay(const eng::Collision&) {
  // Leaving one of two touching bodies clears the flag, and this sets it again while the other
  // contact lasts.
  colliding = true;
}

void OstrelVehicleController::OnCollisionExit(const eng::Collision&) {
  colliding = false;
}
