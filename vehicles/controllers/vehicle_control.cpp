/*
 * Simulates a car each frame on the copy that owns it, while other multiplayer copies replay wheel
 * motion from values kept in sc_vehicle. Start builds one collider per modelled wheel, and Update
 * then runs inputs, gearbox, nitro, wheel grip, motor, drive and sounds. That order carries the
 * data: the grip phase sums wheel revolutions, UpdateMotor turns the sum into motorRPM, and
 * UpdateDrive turns motorRPM into torque through the gear ratio and efficiency table. The wheels
 * share slip, slip2, brake and wantedRPM, so a change made while handling one wheel affects those
 * after it. When the car is out of view, the physics goes on but wheel visuals, nitro and full
 * sounds are skipped.
 */
#include "vehicles/controllers/vehicle_control.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/gear_shift.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Clamp;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;

namespace {
// Seconds after a shift during which neither ShiftUp nor ShiftDown acts. The longer wait after an
// upshift gives the smoothed motorRPM time to settle in the new gear before it is compared with
// the shift limits again.
constexpr float kUpshiftDelay = 1;
constexpr float kDownshiftDelay = 0.1f;
// Raises the centre of mass at low speed and on remote copies; with the default shiftCentre its
// height goes from -0.8 to -0.3.
const eng::Vector3 kRestCentreLift{0, 0.5f, 0};
}  // namespace

float VehicleControl::Now() const {
  return static_cast<float>(runtime().time().time());
}

// Wheels are built before they are configured, because ConfigureCollider works on the colliders
// that SetWheelComponent adds. Clearing the list first keeps a second call from doubling its
// entries.
void VehicleControl::Start() {
  if (!script_game) script_game = WorldAssets::Find();
  script_vehicle = GetComponent<sc_vehicle>();
  network_view = GetComponent<eng::network_view>();
  myRigidbody = GetComponent<eng::Rigidbody>();
  // An automatic car leaves neutral here with currentGear still 0, the reverse entry, so the first
  // forward throttle at low speed shifts it to gear 1.
  if (carSetting.automaticGear) NeutralGear = false;
  wheels.clear();
  for (const NewWheel& w : carWheels.wheel_new) {
    // A skipped wheel leaves no gap, so indices in wheels can differ from those in wheel_new.
    if (!w.wheel_transform) {
      eng::Log::Warn("VehicleControl: wheel without a model on ", object().name());
      continue;
    }
    wheels.push_back(SetWheelComponent(w));
  }
  if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->transform().local_euler_angles();
  for (WheelComponent& w : wheels) {
    if (w.collider) ConfigureCollider(*w.collider, w.radius);
  }
  // The string is the method name registered in Reflect, so both must change together. Until the
  // call runs, a null lod_visible_0 keeps the car at full detail. The random delay of 1 to 3
  // seconds spreads the lookups of cars that start together.
  Invoke("AddLODController", runtime().random().Range(1.0f, 3.0f));
}

// Sets the starting values of a collider. The friction stiffness is only a starting point, since
// UpdateWheelsGrip rewrites it every frame on the owner and UpdateRemote sets its own.
void VehicleControl::ConfigureCollider(eng::WheelCollider& collider, float own_radius) const {
  collider.suspension_distance = carWheels.setting.Distance;
  collider.suspension_spring.spring = carSetting.springs;
  collider.suspension_spring.damper = carSetting.dampers;
  // A wheel radius of 0 means that the shared Radius applies.
  collider.radius = own_radius != 0 ? own_radius : carWheels.setting.Radius;
  collider.mass = carWheels.setting.Weight;
  collider.forward_friction.extremum_slip = 2;
  collider.forward_friction.asymptote_slip = 20;
  collider.forward_friction.stiffness = carSetting.stiffness;
  collider.sideways_friction.asymptote_slip = 2;
  collider.sideways_friction.stiffness = carSetting.stiffness;
}

// Creates a separate holder for the collider instead of putting it on the model, because the model
// is spun and moved for display and the collider must not follow. The holder takes the model's
// position but the car's rotation.
VehicleControl::WheelComponent VehicleControl::SetWheelComponent(const NewWheel& w) {
  eng::Transform& parent = parent_wheels ? parent_wheels->transform() : transform();
  eng::Transform& model = w.wheel_transform->transform();
  eng::Object* holder = object().scene().CreateObject(model.object().name() + "WheelCollider");
  holder->transform().SetParent(&parent, false);
  holder->transform().SetPositionAndRotation(model.position(), transform().rotation());
  WheelComponent entry;
  entry.collider = holder->AddComponent<eng::WheelCollider>();
  entry.wheel = w.wheel_transform;
  entry.drive = w.drive;
  entry.steer = w.steer;
  entry.bake = w.bake;
  entry.radius = w.radius;
  // Read after the holder has been parented and placed, so this is the rest height in the parent's
  // space. UpdateWheelGrounding later uses it as the upper limit of the model's own local height,
  // which expects the model to sit in the same space.
  entry.pos_y = holder->transform().local_position().y;
  entry.maxSteer = w.steer ? carSetting.maxSteerAngle : 0;
  entry.startPos = holder->transform().local_position();

  // The particle setting acts as a budget: below 1, or without script_game, no smoke is created. A
  // budget of 61 gives at most 61 particles and, by integer division, a rate of 30.
  const int budget = script_game ? script_game->particles : 0;
  if (w.activate_particles && carParticles.bake_particles && carParticles.brakeParticlePerfab &&
      budget >= 1) {
    eng::Object* smoke = runtime().Instantiate(*carParticles.brakeParticlePerfab.get,
                                               model.position(), eng::Quaternion::Identity());
    if (smoke) {
      smoke->set_name("WheelParticle");
      smoke->transform().SetParent(&parent, true);
      if (auto* ps = smoke->GetComponent<eng::ParticleSystem>()) {
        ps->Stop();
        ps->max_particles = budget;
        ps->emission_rate = static_cast<float>(budget / 2);
        entry.particles = ps;
      }
      // The tyre sound comes from the smoke object, so a wheel without smoke has no tyre sound
      // either.
      entry.audio = smoke->GetComponent<eng::AudioSource>();
    }
  }
  return entry;
}

// Takes the renderer at Body, first child, first child as the one whose visibility decides the
// detail level. If a step of that path is missing, lod_visible_0 stays as it was.
void VehicleControl::AddLODController() {
  const eng::Transform* body = transform().Find("Body");
  if (!body || body->child_count() < 1) return;
  const eng::Transform* first = body->GetChild(0);
  if (!first || first->child_count() < 1) return;
  lod_visible_0 = first->GetChild(0)->object().GetComponent<eng::Renderer>();
}

bool VehicleControl::IsPlayerVehicle() const {
  if (!script_game || !script_vehicle) return false;
  return script_game->LocalPlayerVehicle() == script_vehicle.Get();
}

// True just for a multiplayer copy that this machine doesn't own; in single player the car is
// simulated locally.
bool VehicleControl::Remote() const {
  return script_vehicle && script_vehicle->IsMultiplayer() && !script_vehicle->IsOwner();
}

bool VehicleControl::Lod() const {
  return script_vehicle && script_vehicle->lod;
}

float VehicleControl::GearRatio() const {
  const auto& gears = carSetting.gears;
  if (currentGear < 0 || currentGear >= static_cast<int>(gears.size())) return 0;
  return gears[static_cast<size_t>(currentGear)];
}

// Picks a table entry by whole steps without interpolation: 1800 revolutions at a step of 250 give
// 7.2, so entry 7, factor 1.0. At 5500 the index would be 22 and is held to 21, factor 0.05. The
// inner clamp comes before the cast because converting an out-of-range float to int is undefined,
// and a step of 0 or less is replaced by 1 to avoid dividing by zero.
float VehicleControl::Efficiency() const {
  const float step = efficiencyTableStep > 0 ? efficiencyTableStep : 1;
  const int i =
      Clamp(static_cast<int>(Clamp(motorRPM / step, -1.0f, 1e6f)), 0, kEfficiencySteps - 1);
  return efficiencyTable[static_cast<size_t>(i)];
}

// The flag lives on sc_vehicle, and the local player's own car keeps full detail even when its
// renderer is not visible.
void VehicleControl::UpdateLod() {
  if (!script_vehicle) return;
  script_vehicle->lod = !IsPlayerVehicle() && lod_visible_0 && !lod_visible_0->is_visible();
}

// The level of detail is updated before the remote check, so remote copies get the flag too. From
// there a remote copy leaves early and touches none of the motor, gear or nitro state.
void VehicleControl::Update() {
  if (!script_vehicle || !myRigidbody) return;
  const float dt = runtime().time().delta_time();
  UpdateLod();
  if (Remote()) {
    UpdateRemote(dt);
    return;
  }
  sc_vehicle& v = *script_vehicle;
  speed = myRigidbody->velocity().Magnitude() * kSpeedScale;
  v.rpm = Lerp(v.rpm, v.throttle != 0 ? motorRPM : 0, 10 * dt);
  v.gear = currentGear;
  // A drop of more than 10 within one frame counts as an impact and makes the tyres slide: falling
  // from 90 to 70 sets slip to 6. This must run before lastSpeed is overwritten.
  if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15;
  lastSpeed = speed;
  // Collision slip fades by 100 per second, so its maximum of 50 is gone after half a second.
  slip2 = MoveTowards(slip2, 0, 100 * dt);
  const eng::Vector3 centre =
      speed > 5 ? carSetting.shiftCentre : carSetting.shiftCentre + kRestCentreLift;
  myRigidbody->set_center_of_mass(
      eng::Vector3::Lerp(myRigidbody->center_of_mass(), centre, 5 * dt));

  UpdateInputs();
  if (carSetting.automaticGear) UpdateGearbox();
  if (speed < 1) Backward = true;
  if (currentGear != 0) Backward = false;
  // In reverse the throttle sign is turned, so that pulling back gives a positive accel; the
  // negative ratio of gear 0 then drives the car backward. Without this, UpdateWheelsGrip would
  // take the negative accel as braking. Pressing forward while still rolling back becomes negative
  // and does brake. With a ratio of -10 the turn applies below speed 100. UpdateGearbox has to run
  // earlier, as it reads the unturned sign.
  if (currentGear == 0 && Backward && !carSetting.gears.empty() &&
      speed < carSetting.gears[0] * -10) {
    accel = -accel;
  }
  if (Lod()) {
    curTorque = carSetting.carPower;
  } else {
    if (carSetting.carSteer) {
      carSetting.carSteer->transform().set_local_euler_angles(steerCurAngle +
                                                              eng::Vector3{0, 0, steer * -90});
    }
    UpdateNitro(dt);
  }
  // Moves a tenth of the way per frame toward kMaxMotorRPM times accel: from 0 at full throttle it
  // goes to 550, then 1045. UpdateDrive cuts the torque of a wheel spinning faster than this.
  wantedRPM = kMaxMotorRPM * accel * 0.1f + wantedRPM * 0.9f;
  // Despite its name, net_throttle holds the revolutions of the first wheel; UpdateRemote spins
  // the wheel models with it.
  if (!wheels.empty() && wheels[0].collider) v.net_throttle = wheels[0].collider->rpm();
  const float max_steer = carSetting.maxSteerAngle;
  // Steering narrows with speed: with 25 degrees at most and a speed of 50 the divisor is 2,
  // leaving 12.5 degrees. The result in net_steer is an angle in degrees, as UpdateRemote expects.
  const float steer_divisor = Clamp(speed / max_steer, 1.0f, eng::Mathf::Max(max_steer, 1.0f));
  v.net_steer = steer * max_steer / steer_divisor;

  float rpm_sum = 0;
  int driven = 0;
  UpdateWheelsGrip(dt, &rpm_sum, &driven);
  UpdateMotor(rpm_sum, driven);
  UpdateDrive(dt);
  if (Lod()) {
    UpdateSoundsReduced(dt);
  } else {
    UpdateSoundsFull(dt);
  }
}

// Rebuilds accel, steer and brake from scratch each frame, so a brake set later by
// UpdateWheelsGrip lasts for that frame only. Without activeControl the car rolls freely, and
// without a working engine it can steer and brake but not accelerate.
void VehicleControl::UpdateInputs() {
  const sc_vehicle& v = *script_vehicle;
  accel = 0;
  if (activeControl) {
    steer = v.steer;
    accel = v.engine == sc_vehicle::EnumEngine::work ? v.throttle : 0;
    // Hard steering above speed 70 brakes by itself.
    brake = v.brake || (speed > 70 && std::abs(steer) > 0.8f);
  } else {
    steer = 0;
    brake = false;
  }
  if (carWheels.setting.reverce) steer = -steer;
}

// Changes between reverse and first gear follow the throttle direction and need a speed below 5.
// The other changes follow motorRPM, and the downshift needs gear 2 or higher, so low revolutions
// alone can't put the car into reverse.
void VehicleControl::UpdateGearbox() {
  if (currentGear == 0 && accel > 0) {
    if (speed < 5) ShiftUp();
  } else if (currentGear == 1 && accel < 0) {
    if (speed < 5) ShiftDown();
  } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
    ShiftUp();
  } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

void VehicleControl::ShiftUp() {
  // The last gear index is the limit: with six ratios, no upshift happens from gear 5. An empty
  // gear table gives a limit of -1 and blocks upshifts as well.
  if (Now() < shiftDelay || currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
  if (eng::AudioSource* sound = carSounds.switchGear.Get(); sound && sound->enabled()) {
    sound->Play();
  }
  GearUp(&currentGear, &NeutralGear, carSetting.automaticGear);
  shiftDelay = Now() + kUpshiftDelay;
}

void VehicleControl::ShiftDown() {
  if (Now() < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  GearDown(&currentGear, &NeutralGear, carSetting.automaticGear);
  shiftDelay = Now() + kDownshiftDelay;
}

// Burning needs a request, gear 2 or higher, speed above 30, little steering and the shifmotor
// latch. The latch drops once the tank is empty and returns above 20, which stops nitro from
// flickering on and off while it refills.
void VehicleControl::UpdateNitro(float dt) {
  sc_vehicle& v = *script_vehicle;
  eng::AudioSource* sound = carSounds.nitro.Get();
  eng::ParticleSystem* flames[] = {carParticles.shiftParticle1.Get(),
                                   carParticles.shiftParticle2.Get()};
  const bool burns =
      v.shift && currentGear >= 2 && speed > 30 && shifmotor && std::abs(steer) < 0.5f;
  if (burns) {
    if (v.nitro == 0) shifmotor = false;
    v.nitro = MoveTowards(v.nitro, 0, 5 * dt);
    if (v.save_car) v.save_car->nitro = static_cast<int>(v.nitro);
    if (sound) {
      sound->volume = Lerp(sound->volume, 1, 10 * dt);
      if (!sound->is_playing()) sound->Play();
    }
    // The frame that uses up the last nitro already falls back to normal power.
    curTorque = v.nitro > 0 ? carSetting.shiftPower : carSetting.carPower;
    for (eng::ParticleSystem* flame : flames) {
      if (!flame) continue;
      if (flame->object().active_self()) {
        flame->emission_rate = Lerp(flame->emission_rate, v.nitro > 0 ? 20.0f : 0.0f, 10 * dt);
      } else {
        // An inactive flame is only switched on here; its emission starts to rise on the next
        // frame.
        flame->object().SetActive(true);
      }
    }
    v.shift = true;
    return;
  }
  if (v.nitro > 20) shifmotor = true;
  if (sound) {
    sound->volume = MoveTowards(sound->volume, 0, 2 * dt);
    // MoveTowards lands exactly on its target, so the comparison with 0 is reached.
    if (sound->volume == 0) sound->Stop();
  }
  curTorque = carSetting.carPower;
  for (eng::ParticleSystem* flame : flames) {
    if (flame && flame->object().active_self()) {
      flame->emission_rate = Lerp(flame->emission_rate, 0, 10 * dt);
    }
  }
  // Drops a request that could not be met, so after this method shift tells whether nitro was
  // burning this frame.
  v.shift = false;
}

// The wheel phase of the frame, after the gearbox and nitro: revolutions sum, brakes, slip, grip
// and wheel visuals.
void VehicleControl::UpdateWheelsGrip(float dt, float* rpm_sum, int* driven) {
  const sc_vehicle& v = *script_vehicle;
  const bool lod = Lod();
  for (WheelComponent& w : wheels) {
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    col->force_app_point_distance = 0;
    if (w.drive) {
      // In neutral, or when braking in gear 0 or 1, the motor follows the throttle instead of the
      // wheels: at full throttle and a 0.02 second frame this gives 500 * 0.02 * 200 = 2000.
      const float idle = carSetting.idleRPM * accel * dt * 200;
      if (NeutralGear) {
        *rpm_sum += idle;
      } else if (brake && (currentGear == 0 || currentGear == 1)) {
        *rpm_sum += idle;
      } else {
        *rpm_sum += col->rpm();
      }
      ++*driven;
    }
    // Throttle against the direction of travel brakes. The flag stays set for the remaining wheels
    // and for UpdateDrive.
    if (accel < 0 && speed > 0) brake = true;
    if (brake && w.bake) {
      slip = Lerp(slip, 5, 2 * accel * dt);
      wantedRPM = 0;
      col->brake_torque = carSetting.brakePower * v.brake_index;
    } else {
      col->brake_torque = 0;
      if (speed > 0) {
        // Since slip is shared, this blend runs once per wheel and a car with more wheels settles
        // faster. Up to speed 100 it tends to 1.5, above that to 1 when straight and 2 at full
        // steer. At a standstill it tends to 0.01, which makes the grip very high and holds the
        // car in place.
        slip = speed > 100 ? Lerp(slip, 1 + std::abs(steer), 4 * dt) : Lerp(slip, 1.5f, 4 * dt);
      } else {
        slip = Lerp(slip, 0.01f, 4 * dt);
      }
    }
    const float grip = slip + slip2;
    // More slip means less grip: a stiffness of 2 at slip 1.5 gives about 1.33, and with 50 of
    // collision slip about 0.04. The lower bound avoids dividing by zero.
    const float divisor = grip > 1e-4f ? grip : 1e-4f;
    col->forward_friction.extremum_slip = 2;
    col->forward_friction.asymptote_slip = 20;
    col->forward_friction.stiffness = carSetting.stiffness / divisor;
    col->sideways_friction.stiffness = carSetting.drift_stiffness * carSetting.stiffness / divisor;
    col->sideways_friction.extremum_slip = 0.2f + std::abs(steer);
    if (lod) continue;
    UpdateWheelVisual(w, dt, col->rpm());
    UpdateWheelGrounding(w);
    if (w.particles) UpdateWheelEffects(w, dt);
  }
}

void VehicleControl::UpdateWheelVisual(WheelComponent& w, float dt, float wheel_rpm) const {
  if (!w.wheel) return;
  // One revolution per minute is 6 degrees per second. Wrapping at 360 keeps the angle small and
  // precise.
  w.rotation = eng::Mathf::Repeat(w.rotation + dt * wheel_rpm * 6, 360);
  // UpdateDrive runs later in the frame, so this is the steering angle of the previous one.
  const float target = w.collider ? w.collider->steer_angle : 0;
  w.rotation2 = Lerp(w.rotation2, target, 20 * dt);
  w.wheel->transform().set_local_rotation(eng::Quaternion::Euler(w.rotation, w.rotation2, 0));
}

void VehicleControl::UpdateWheelGrounding(WheelComponent& w) const {
  if (!w.wheel || !w.collider) return;
  eng::Transform& model = w.wheel->transform();
  eng::Vector3 local = model.local_position();
  eng::WheelHit hit;
  if (w.collider->GetGroundHit(&hit)) {
    const float scale = transform().lossy_scale().x;
    const float h = eng::Vector3::Dot(model.position() - hit.point, transform().up()) /
                    (scale != 0 ? scale : 1);
    local.y = Clamp(local.y - (h - w.collider->radius), -10.0f, w.pos_y);
  } else {
    local.y = w.startPos.y - carWheels.setting.Distance;
  }
  model.set_local_position(local);
}

// Needs a wheel with both particles and a collider; the particles are checked by the caller.
void VehicleControl::UpdateWheelEffects(WheelComponent& w, float dt) const {
  eng::WheelHit hit;
  if (!w.collider->GetGroundHit(&hit)) {
    w.particles->Stop();
    return;
  }
  if (!script_game || script_game->wheel_hit.size() < 3) {
    if (!wheel_hit_warned_) eng::Log::Warn("VehicleControl: sc_game.wheel_hit needs 3 entries");
    wheel_hit_warned_ = true;
    return;
  }
  const bool grass = hit.collider && hit.collider->object().CompareTag("Grass");
  // Entry 0 is the default ground, 1 is grass and 2 is water, with water taking priority over
  // grass.
  const HitGround& g = script_game->wheel_hit[hit_water ? 2 : (grass ? 1 : 0)];
  eng::AudioSource* audio = w.audio.Get();
  const float side = std::abs(hit.sideways_slip);
  if (audio) {
    if ((brake || side > 0.5f) && speed > 1) {
      audio->clip = g.brakeSound;
    } else if (audio->clip != g.groundSound && !audio->is_playing()) {
      audio->clip = g.groundSound;
    }
  }
  w.particles->start_color = g.brakeColor;
  // Cars other than the local player's emit smoke only at a particle setting of 61 or more.
  const bool may_emit = IsPlayerVehicle() || script_game->particles >= 61;
  auto emit = [&] {
    if (may_emit && !w.particles->is_playing()) w.particles->Play();
  };
  // Rolling on a surface marked grounded gives steady dust at half volume; braking or sliding
  // gives smoke at full volume. Otherwise the particles stop and the sound fades.
  if (g.grounded && speed > 5 && !brake) {
    emit();
    if (audio) {
      audio->volume = 0.5f;
      if (!audio->is_playing()) audio->Play();
    }
  } else if ((brake || side > 0.6f) && speed > 1 && script_vehicle->brake_index > 0.5f) {
    if (accel < 0 || w.bake) {
      if (audio && !audio->is_playing()) audio->Play();
      emit();
      if (audio) audio->volume = 1;
    }
  } else {
    w.particles->Stop();
    if (audio) audio->volume = Lerp(audio->volume, 0, 10 * dt);
  }
}

// Blends 5 percent of the new value per frame: wheels at 400 in a gear of 9 aim for 3600, so 1000
// becomes 1130. The absolute value is needed because the reverse ratio is negative. Going over
// 5500 drops the motor to 5200, so it bounces at the limit.
void VehicleControl::UpdateMotor(float rpm_sum, int driven) {
  const float average = driven > 1 ? rpm_sum / static_cast<float>(driven) : rpm_sum;
  motorRPM = 0.95f * motorRPM + 0.05f * std::abs(average * GearRatio());
  if (motorRPM > kMaxMotorRPM) motorRPM = kMotorRPMDrop;
}

// The drive phase, once the motor revolutions are known: drive torque and steering per wheel.
void VehicleControl::UpdateDrive(float dt) {
  const float torque = GearRatio() * curTorque * Efficiency();
  const float max_steer = carSetting.maxSteerAngle;
  const float steer_divisor = Clamp(speed / max_steer, 1.0f, eng::Mathf::Max(max_steer, 1.0f));
  for (WheelComponent& w : wheels) {
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    if (w.drive) {
      // Zeroing the torque also clears what earlier frames built up, so drive starts again from
      // nothing after braking or coasting.
      if (std::abs(col->rpm()) > std::abs(wantedRPM) || brake || accel == 0 || NeutralGear) {
        col->motor_torque = 0;
      } else if ((speed < carSetting.LimitForwardSpeed && currentGear > 0) ||
                 (speed < carSetting.LimitBackwardSpeed && currentGear == 0)) {
        // Each frame keeps 0.9 of the previous torque, so a steady input builds up to ten times
        // its value: 9 * 120 * 1.0 = 1080 tends to 10800.
        col->motor_torque = torque + 0.9f * col->motor_torque;
      } else {
        col->motor_torque = 0;
        // Holds the car at its speed limit. This works because UpdateWheelsGrip, which resets the
        // brake torque, has already run in this frame.
        col->brake_torque = 100;
      }
    }
    // While braking or shortly after a collision the wheels turn gradually toward the full angle,
    // without the reduction for speed.
    if (brake || slip2 > 2) {
      col->steer_angle = Lerp(col->steer_angle, steer * w.maxSteer, 4 * dt);
    } else {
      col->steer_angle = steer * w.maxSteer / steer_divisor;
    }
  }
}

// Fades the engine before disabling it, so the sound doesn't cut off abruptly when the car leaves
// view. UpdateSoundsFull enables the sources again.
void VehicleControl::UpdateSoundsReduced(float dt) const {
  if (eng::AudioSource* engine = script_vehicle->audio_source.Get(); engine && engine->enabled()) {
    engine->volume = Lerp(engine->volume, 0, dt);
    if (engine->volume < 0.1f) engine->set_enabled(false);
  }
  if (carSounds.nitro) carSounds.nitro->set_enabled(false);
  if (carSounds.switchGear) carSounds.switchGear->set_enabled(false);
}

void VehicleControl::UpdateSoundsFull(float dt) {
  // The square root flattens the rise: 3600 revolutions give 60 / 20 = 3 at an engine_pitch of 1.
  Pitch = Clamp(engine_pitch * std::sqrt(eng::Mathf::Max(motorRPM, 0.0f)) / 20, 1.0f, 5.0f);
  eng::AudioSource* engine = script_vehicle->audio_source.Get();
  if (engine && script_vehicle->engine == sc_vehicle::EnumEngine::work && engine->enabled()) {
    if (!engine->is_playing()) engine->Play();
    if (accel > 0) {
      engine->volume =
          Clamp(Lerp(engine->volume, std::sqrt(eng::Mathf::Max(motorRPM, 0.0f)) / 50, 10 * dt),
                0.5f, 1.0f);
      engine->pitch = Lerp(engine->pitch, Pitch, 10 * dt);
    } else {
      engine->volume = Lerp(engine->volume, 0.5f, 10 * dt);
      engine->pitch = Lerp(engine->pitch, 1, 10 * dt);
    }
  }
  // Runs after the engine block, so a source enabled again here starts playing on the next frame.
  for (eng::AudioSource* source : {engine, carSounds.nitro.Get(), carSounds.switchGear.Get()}) {
    if (source && !source->enabled()) source->set_enabled(true);
  }
}

// Only displays the car: wheel spin and steering come from net_throttle and net_steer, and no
// motor torque is set. The low friction stiffness keeps the local colliders from working strongly
// against the body's motion.
void VehicleControl::UpdateRemote(float dt) {
  const sc_vehicle& v = *script_vehicle;
  for (WheelComponent& w : wheels) {
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    col->force_app_point_distance = 1;
    col->forward_friction.stiffness = 0.5f;
    col->sideways_friction.stiffness = 0.5f;
    w.rotation = eng::Mathf::Repeat(w.rotation + dt * v.net_throttle * 6, 360);
    if (w.steer) w.rotation2 = Lerp(w.rotation2, v.net_steer, 20 * dt);
    if (w.wheel) {
      w.wheel->transform().set_local_rotation(eng::Quaternion::Euler(w.rotation, w.rotation2, 0));
    }
    if (col->is_grounded()) UpdateWheelGrounding(w);
  }
  myRigidbody->set_center_of_mass(eng::Vector3::Lerp(
      myRigidbody->center_of_mass(), carSetting.shiftCentre + kRestCentreLift, 5 * dt));
}

// Reacts only to another vehicle with a rigid body, hit at a relative speed above 1. It takes away
// most of the spin and upward speed, reversing what is left of pitch and roll, so that cars slide
// apart rather than flip. Above 5 a downward force is added.
void VehicleControl::OnCollisionEnter(const eng::Collision& collision) {
  if (!collision.object || !myRigidbody) return;
  eng::Object& root = collision.object->transform().root()->object();
  const float relative = collision.relative_velocity.Magnitude();
  if (!root.GetComponent<sc_vehicle>() || relative <= 1 || !root.GetComponent<eng::Rigidbody>()) {
    return;
  }
  // Cuts grip through UpdateWheelsGrip until Update has faded it; the cap limits the slide to
  // about half a second.
  slip2 = eng::Mathf::Min(relative, 50.0f);
  const eng::Vector3 w = myRigidbody->angular_velocity();
  myRigidbody->set_angular_velocity({w.x * -0.2f, w.y * 0.2f, w.z * -0.2f});
  eng::Vector3 v = myRigidbody->velocity();
  v.y *= 0.1f;
  myRigidbody->set_velocity(v);
  if (relative > 5) myRigidbody->AddForce({0, -1000, 0});
}

void VehicleControl::OnTriggerStay(eng::Collider& other) {
  hit_water = other.object().CompareTag("water");
}

void VehicleControl::OnTriggerExit(eng::Collider& other) {
  hit_water = false;
}
