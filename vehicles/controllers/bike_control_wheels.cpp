// The wheel phase of the motorbike controller: revolutions, brakes and slip, grip, nitro, wheel
// models, grounding and smoke; the sounds; and the remote copy's wheels.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Clamp;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;

namespace {
const eng::Vector3 kRemoteCentre{0, 0.5f, 0};
const eng::Vector3 kAirborneCentre{0, 0.2f, 0};
// Index into wheels; the entry before it is the front wheel.
constexpr int kRear = 1;
}  // namespace

// WheelBrakes must run before WheelGrip, which divides by the slip it has just moved. Under Lod()
// the physical part still runs, so the bike keeps driving, while nitro, models, grounding and
// smoke are left out.
void BikeControl::UpdateWheels(float dt, float* rpm_sum, int* driven) {
  for (size_t i = 0; i < wheels.size(); ++i) {
    WheelComponent& w = wheels[i];
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    const bool rear = i == kRear;
    col->force_app_point_distance = 0;
    if (w.drive) {
      WheelRevolutions(w, dt, rpm_sum);
      ++*driven;
    }
    WheelBrakes(w, rear, dt);
    WheelGrip(w, rear);
    if (Lod()) continue;
    UpdateNitro(dt);
    // One revolution a minute is 360 / 60 = 6 degrees a second. At 600 rpm and a step of 0.02 s
    // the model turns 72 degrees.
    w.rotation = eng::Mathf::Repeat(w.rotation + dt * col->rpm() * 6, 360);
    if (w.wheel) w.wheel->set_local_rotation(eng::Quaternion::Euler(w.rotation, 0, 0));
    WheelGround(w, rear, dt);
  }
}

// The frame-time factors follow the controller's tuning, not a frame-rate-free form.
void BikeControl::WheelRevolutions(const WheelComponent& w, float dt, float* rpm_sum) const {
  // In neutral the revolutions come from the throttle alone, and with the brake held in reverse or
  // first from throttle times idle; otherwise from the wheel. At 60 frames a second, full throttle
  // and an idle of 700 these add 1400, 700 and the collider's own rpm.
  const float idle = bikeSetting.idleRPM;
  if (NeutralGear) {
    *rpm_sum += 2 * idle * accel * dt * 60 * dt * 60;
  } else if (brake && (currentGear == 0 || currentGear == 1)) {
    *rpm_sum += accel * idle * dt * 60;
  } else {
    *rpm_sum += w.collider->rpm() * dt * 60;
  }
}

// The rear wheel brakes with the brake or a backward throttle, the front only with the latter.
void BikeControl::WheelBrakes(WheelComponent& w, bool rear, float dt) {
  // The collider is set here, since UpdateWheels skips entries without one.
  eng::WheelCollider& col = *w.collider;
  if ((brake || accel < 0) && (rear || accel < 0)) {
    float target = 1;
    float f = (speed > 1 ? 0.002f : 0.02f) * 60 * dt;
    // Checked first, so below 5 slip heads for 3 whatever the throttle does, and slipBrake counts
    // only from 5 up. With slip at 1 and 60 frames a second, one pass gives 1 + 2 * 0.02 = 1.04.
    if (speed < 5) {
      target = 3;
      f = 0.02f * 60 * dt;
    } else if (accel > 0 && brake) {
      target = bikeSetting.slipBrake;
      f = 0.01f * 60 * accel * dt;
    }
    slip = Lerp(slip, target, f);
    wantedRPM = 0;
    col.brake_torque = bikeSetting.brakePower;
    // Restores the angle saved before braking. UpdateWheels then adds one step of spin, so the
    // model stays within a step of that angle.
    w.rotation = w_rotate;
  } else if (!brake && accel >= 0) {
    // Coasting still gets 3000 of brake torque, and any forward throttle releases it. A front
    // wheel with the brake held and no backward throttle reaches neither branch and keeps the
    // torque it had.
    col.brake_torque = accel == 0 ? 3000 : 0;
    slip = Lerp(slip, speed < 5 ? 3.0f : 1.0f, 0.02f * 60 * dt);
    w_rotate = w.rotation;
  }
}

void BikeControl::WheelGrip(const WheelComponent& w, bool rear) const {
  // Keeps the division finite while slip is still at its initial 0.
  const float divisor = slip > 1e-4f ? slip : 1e-4f;
  // At speed the front wheel keeps full stiffness so that the bike still steers in a slide. With
  // stiffness 1 and slip 3 the rear gets 0.33, and below 5 both wheels do.
  const float grip = rear || speed < 5 ? bikeSetting.stiffness / divisor : bikeSetting.stiffness;
  w.collider->forward_friction.stiffness = grip;
  w.collider->sideways_friction.stiffness = grip;
}

// Runs once per wheel, so a two-wheeled bike drains 10 a second.
void BikeControl::UpdateNitro(float dt) {
  sc_vehicle& v = *script_vehicle;
  eng::AudioSource* sound = bikeSounds.nitro.Get();
  eng::ParticleSystem* flames[] = {bikeParticles.shiftParticle1.Get(),
                                   bikeParticles.shiftParticle2.Get()};
  const bool burns = v.shift && currentGear >= 2 && speed > 50 && shifmotor;
  if (burns) {
    shifting = true;
    // Tested before the drain, so the latch drops one pass after the tank reaches 0; in between
    // curTorque is already back at bikePower and the flames die down.
    if (v.nitro == 0) shifmotor = false;
    v.nitro = MoveTowards(v.nitro, 0, 5 * dt);
    // The saved tank is a whole number, so 19.8 is stored as 19.
    if (v.save_car) v.save_car->nitro = static_cast<int>(v.nitro);
    if (sound) {
      sound->volume = Lerp(sound->volume, 1, 10 * dt);
      if (!sound->is_playing()) sound->Play();
    }
    curTorque = v.nitro > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
  } else {
    shifting = false;
    if (v.nitro > 20) shifmotor = true;
    if (sound) {
      sound->volume = MoveTowards(sound->volume, 0, 2 * dt);
      // The exact comparison works because MoveTowards lands on its target; a Lerp would only
      // creep towards 0.
      if (sound->volume == 0) sound->Stop();
    }
    curTorque = bikeSetting.bikePower;
  }
  const float rate = burns && v.nitro > 0 ? 50.0f : 0.0f;
  for (eng::ParticleSystem* flame : flames) {
    if (!flame) continue;
    // An inactive flame is only switched on in this pass; its emission starts to follow the rate
    // in the next.
    if (flame->object().active_self()) {
      flame->emission_rate = Lerp(flame->emission_rate, rate, 10 * dt);
    } else {
      flame->object().SetActive(true);
    }
  }
}

// A wheel without a collider counts as airborne, and so does a bike with no wheels.
bool BikeControl::BothWheelsAirborne() const {
  for (size_t i = 0; i < wheels.size() && i < 2; ++i) {
    if (wheels[i].collider && wheels[i].collider->is_grounded()) return false;
  }
  return true;
}

// In a wheelie the front wheel counts as off the ground.
void BikeControl::WheelGround(WheelComponent& w, bool rear, float dt) {
  const bool grounded = w.collider->is_grounded() && (rear || Wheelie == 0);
  PlaceAxle(w, grounded);
  if (grounded) {
    if (w.particles) WheelEffects(w, rear, dt);
    return;
  }
  if (w.particles) w.particles->Stop();
  // Asks the colliders and not the wheelie state, so a bike riding on its rear wheel is not pushed
  // down. A crashed bike is left to fall by itself.
  if (!script_vehicle->crash && BothWheelsAirborne()) {
    myRigidbody->set_center_of_mass(kAirborneCentre);
    myRigidbody->AddForce({0, -kAirborneForce, 0});
  }
}

void BikeControl::PlaceAxle(WheelComponent& w, bool grounded) const {
  eng::Transform* axle = w.axle.Get();
  if (!axle) return;
  const float travel = bikeWheels.setting.Distance;
  eng::Vector3 local = axle->local_position();
  eng::WheelHit hit;
  if (grounded && w.collider->GetGroundHit(&hit)) {
    const eng::Transform& model = w.wheel ? *w.wheel : *axle;
    // Height of the wheel centre above the contact, along the bike's own up. The axle moves by its
    // difference from the radius: at 0.35 with a radius of 0.3 it drops by 0.05, within the travel
    // limits.
    const float h = eng::Vector3::Dot(model.position() - hit.point, transform().up());
    local.y = Clamp(local.y - (h - w.collider->radius), w.startPos.y - travel,
                    w.startPos.y + travel);
  } else {
    // Off the ground the wheel hangs at the lowest point of its travel.
    local.y = w.startPos.y - travel;
  }
  axle->set_local_position(local);
}

void BikeControl::WheelEffects(WheelComponent& w, bool rear, float dt) const {
  eng::WheelHit hit;
  if (!w.collider->GetGroundHit(&hit)) return;
  if (!script_game || script_game->wheel_hit.size() < 3) {
    if (!wheel_hit_warned_) eng::Log::Warn("BikeControl: sc_game.wheel_hit needs 3 entries");
    wheel_hit_warned_ = true;
    return;
  }
  const bool grass = hit.collider && hit.collider->object().CompareTag("Grass");
  // Entry 0 is the default surface, 1 grass and 2 water; water wins over grass.
  const HitGround& g = script_game->wheel_hit[hit_water ? 2 : (grass ? 1 : 0)];
  eng::AudioSource* audio = w.audio.Get();
  const float side = std::abs(hit.sideways_slip);
  if (audio) {
    if ((brake || side > 0.5f) && speed > 1) {
      // The braking clip replaces the current one at once, while the ground clip waits until the
      // source has fallen silent.
      audio->clip = g.brakeSound;
    } else if (audio->clip != g.groundSound && !audio->is_playing()) {
      audio->clip = g.groundSound;
    }
  }
  w.particles->start_color = g.brakeColor;
  // Smoke from other bikes is shown only from a particle setting of 61 up; the player's own does
  // not depend on it.
  const bool may_emit = IsPlayerVehicle() || script_game->particles >= 61;
  auto emit = [&] {
    if (may_emit && !w.particles->is_playing()) w.particles->Play();
  };
  // Surfaces marked grounded throw up particles from plain rolling; elsewhere it takes the brake
  // or a sideways slip over 0.6.
  if (g.grounded && speed > 5 && !brake) {
    emit();
    if (audio) {
      audio->volume = 0.5f;
      if (!audio->is_playing()) audio->Play();
    }
  } else if ((brake || side > 0.6f) && speed > 1) {
    // The front wheel is braked only by a backward throttle, so it smokes only then.
    if (accel < 0 || rear) {
      if (audio && !audio->is_playing()) audio->Play();
      emit();
      if (audio) audio->volume = Clamp(speed / 60, 0.0f, 1.0f);
    }
  } else {
    w.particles->Stop();
    if (audio) audio->volume = Lerp(audio->volume, 0, 10 * dt);
  }
}

void BikeControl::UpdateSoundsReduced(float dt) const {
  if (eng::AudioSource* engine = script_vehicle->audio_source.Get(); engine && engine->enabled()) {
    engine->volume = Lerp(engine->volume, 0, dt);
    // Lerp towards 0 never arrives, so the source is cut at 0.1, about 2.3 seconds after full
    // volume.
    if (engine->volume < 0.1f) engine->set_enabled(false);
  }
  if (bikeSounds.nitro) bikeSounds.nitro->set_enabled(false);
  if (bikeSounds.switchGear) bikeSounds.switchGear->set_enabled(false);
}

void BikeControl::UpdateSoundsFull(float dt) {
  eng::AudioSource* engine = script_vehicle->audio_source.Get();
  if (script_vehicle->engine == sc_vehicle::EnumEngine::work) {
    // Max keeps negative revolutions out of the square root. At 2500 the root is 50, which gives a
    // Pitch of 2.5 and a volume target of 1.
    const float root = std::sqrt(eng::Mathf::Max(motorRPM, 0.0f));
    Pitch = Clamp(root / 20, 1.0f, 5.0f);
    if (engine && engine->enabled() && !engine->is_playing()) engine->Play();
    if (engine && accel > 0) {
      engine->volume = Clamp(Lerp(engine->volume, root / 50, 10 * dt), 0.5f, 1.0f);
      engine->pitch = Lerp(engine->pitch, Pitch, 10 * dt);
    } else if (engine) {
      engine->volume = Lerp(engine->volume, 0.5f, 10 * dt);
      engine->pitch = Lerp(engine->pitch, 1, 10 * dt);
    }
  }
  // Comes after the engine block, so a source switched off by UpdateSoundsReduced is enabled now
  // and starts playing on the next pass.
  for (eng::AudioSource* source : {engine, bikeSounds.nitro.Get(), bikeSounds.switchGear.Get()}) {
    if (source && !source->enabled()) source->set_enabled(true);
  }
}

// Other peers follow the owner's pose: their wheels only spin, steer and settle.
void BikeControl::UpdateRemote(float dt) {
  const sc_vehicle& v = *script_vehicle;
  SetConstraints(eng::kFreezeRotationZ);
  myRigidbody->set_center_of_mass(kRemoteCentre);
  myRigidbody->set_angular_drag(10);
  for (WheelComponent& w : wheels) {
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    col->force_app_point_distance = 1;
    col->forward_friction.stiffness = 0.5f;
    col->sideways_friction.stiffness = 0.5f;
    // Inside the wheel loop, so the handlebars ease towards the received angle once per wheel,
    // twice an update on a two-wheeled bike.
    if (eng::Transform* bars = bikeSetting.bikeSteer.Get()) {
      const eng::Quaternion to = SteerRotation * eng::Quaternion::Euler(0, v.net_steer, 0);
      bars->set_local_rotation(eng::Quaternion::Slerp(bars->local_rotation(), to, 10 * dt));
    }
    // The received throttle stands in for the collider's rpm in the same spin formula UpdateWheels
    // uses.
    w.rotation = eng::Mathf::Repeat(w.rotation + dt * v.net_throttle * 6, 360);
    if (w.wheel) w.wheel->set_local_rotation(eng::Quaternion::Euler(w.rotation, 0, 0));
    PlaceAxle(w, col->is_grounded());
  }
}
