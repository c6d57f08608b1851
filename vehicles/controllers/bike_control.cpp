/*
 * Simulates a motorbike on wheel colliders, kept from tipping by a frozen roll axis until it
 * crashes. Start builds one collider for each modelled wheel. Update then either follows a remote
 * copy or runs the local chain of inputs, gears, reverse, wheels, motor and drive, with sound
 * last; the order matters because later stages read fields that earlier ones wrote. The vehicle's
 * `crash` flag ties the parts together: deep water and collisions set it, and the next pose update
 * lets the bike fall.
 */
#include "vehicles/controllers/bike_control.h"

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
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game_base/character.h"
#include "game_base/functions.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/gear_shift.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Clamp;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;

namespace {
// Shifting up locks the gearbox for a second, shifting down for only a tenth, so several gears can
// be dropped in quick succession.
constexpr float kUpshiftDelay = 1;
constexpr float kDownshiftDelay = 0.1f;
const eng::Vector3 kFallenCentre{0, 0.5f, 0};
constexpr uint32_t kUpright = eng::kFreezeRotationZ;
}  // namespace

float BikeControl::Now() const { return static_cast<float>(runtime().time().time()); }

// Turns the short way round: from 350 to 10 the difference becomes 20, not -340. The result is not
// wrapped, so halfway gives 360.
float BikeControl::LerpAngle(float a, float b, float t) {
  float d = eng::Mathf::Repeat(b - a, 360);
  if (d > 180) d -= 360;
  return a + d * Clamp(t, 0.0f, 1.0f);
}

void BikeControl::Start() {
  if (!script_game) script_game = WorldAssets::Find();
  script_vehicle = GetComponent<sc_vehicle>();
  network_view = GetComponent<eng::network_view>();
  myRigidbody = GetComponent<eng::Rigidbody>();
  if (bikeSetting.automaticGear) NeutralGear = false;
  if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->local_rotation();
  wheels.clear();
  for (const NewWheel& w : bikeWheels.wheel_new) {
    if (!w.wheel_transform) {
      eng::Log::Warn("BikeControl: wheel without a model on ", object().name());
      continue;
    }
    wheels.push_back(SetWheelComponent(w));
    eng::Transform& holder = wheels.back().collider->transform();
    eng::Vector3 local = holder.local_position();
    // Puts the collider on the parent's centre line even if the model sits to one side. The stored
    // `pos_y` stays valid because only x changes.
    local.x = 0;
    holder.set_local_position(local);
  }
  // Until this runs `lod_visible_0` is not set here, and without it Update treats the bike as
  // fully visible. The string must match the method's name.
  Invoke("AddLODController", runtime().random().Range(1.0f, 3.0f));
}

BikeControl::WheelComponent BikeControl::SetWheelComponent(const NewWheel& w) {
  eng::Transform& parent = parent_wheels ? *parent_wheels : transform();
  const eng::Transform& model = *w.wheel_transform;
  eng::Object* holder = object().scene().CreateObject(model.object().name() + "WheelCollider");
  holder->transform().SetParent(&parent, false);
  // The position comes from the model but the rotation from the bike, so the collider rolls along
  // the bike however the model's own axes are turned.
  holder->transform().SetPositionAndRotation(model.position(), transform().rotation());
  WheelComponent entry;
  entry.collider = holder->AddComponent<eng::WheelCollider>();
  entry.drive = w.drive;
  entry.wheel = w.wheel_transform;
  entry.axle = w.axle_transform;
  entry.pos_y = holder->transform().local_position().y;
  // Zero for a fixed wheel lets UpdateDrive use one steering formula for all wheels.
  entry.maxSteer = w.steer ? bikeSetting.maxSteerAngle : 0;
  if (w.axle_transform) entry.startPos = w.axle_transform->local_position();
  ConfigureCollider(*entry.collider, w.radius);
  if (w.activate_particles && bikeParticles.brakeParticlePrefab) {
    AttachSmoke(entry, model.position(), parent);
  }
  return entry;
}

void BikeControl::AttachSmoke(WheelComponent& entry, const eng::Vector3& at,
                              eng::Transform& parent) {
  eng::Object* smoke = runtime().Instantiate(*bikeParticles.brakeParticlePrefab.get, at,
                                             eng::Quaternion::Identity());
  if (!smoke) return;
  smoke->set_name("WheelParticle");
  smoke->transform().SetParent(&parent, true);
  // Without world assets the budget is 0 and no smoke appears.
  const int budget = script_game ? script_game->particles : 0;
  if (auto* ps = smoke->GetComponent<eng::ParticleSystem>()) {
    ps->Stop();
    ps->max_particles = budget;
    // Integer half: a budget of 5 emits 2 per second.
    ps->emission_rate = static_cast<float>(budget / 2);
    entry.particles = ps;
  }
  entry.audio = smoke->GetComponent<eng::AudioSource>();
}

void BikeControl::ConfigureCollider(eng::WheelCollider& collider, float radius) const {
  collider.suspension_distance = bikeWheels.setting.Distance;
  collider.suspension_spring.spring = bikeSetting.springs;
  collider.suspension_spring.damper = bikeSetting.dampers;
  collider.radius = radius;
  collider.mass = bikeWheels.setting.Weight;
  // Our tyre measures slip in m/s: the forward curve peaks later than the nominal 0.4 and 0.8,
  // as the car's does, or a driven wheel would spin freely at every start.
  collider.forward_friction.asymptote_value = 0.5f;
  collider.forward_friction.extremum_slip = kForwardExtremumSlip;
  collider.forward_friction.asymptote_slip = kForwardAsymptoteSlip;
  collider.forward_friction.stiffness = bikeSetting.stiffness;
  collider.sideways_friction.asymptote_value = 0.75f;
  collider.sideways_friction.extremum_slip = 0.2f;
  collider.sideways_friction.asymptote_slip = 0.5f;
  collider.sideways_friction.stiffness = bikeSetting.stiffness;
}

// Expects the renderer at Body/Body, first child, first child. If a level is missing it gives up
// quietly and the bike is never reduced.
void BikeControl::AddLODController() {
  const eng::Transform* outer = transform().Find("Body");
  const eng::Transform* body = outer ? outer->Find("Body") : nullptr;
  if (!body || body->child_count() < 1) return;
  const eng::Transform* first = body->GetChild(0);
  if (!first || first->child_count() < 1) return;
  lod_visible_0 = first->GetChild(0)->object().GetComponent<eng::Renderer>();
}

void BikeControl::Death() {
  if (myRigidbody) {
    // Released here because no later Update of this controller will do it.
    myRigidbody->set_constraints(eng::kRigidbodyConstraintsNone);
    myRigidbody->set_center_of_mass(eng::Vector3::Zero());
  }
  runtime().Destroy(this);
}

bool BikeControl::IsPlayerVehicle() const {
  return script_game && script_vehicle &&
         script_game->LocalPlayerVehicle() == script_vehicle.Get();
}

// False in single player, where the local simulation is always in charge.
bool BikeControl::Remote() const {
  return script_vehicle && script_vehicle->IsMultiplayer() && !script_vehicle->IsOwner();
}

bool BikeControl::Lod() const { return script_vehicle && script_vehicle->lod; }

float BikeControl::GearRatio() const {
  const auto& gears = bikeSetting.gears;
  // A gear outside the table gives ratio 0, which means no torque and a motor speed sinking
  // towards zero.
  if (currentGear < 0 || currentGear >= static_cast<int>(gears.size())) return 0;
  return gears[static_cast<size_t>(currentGear)];
}

float BikeControl::Efficiency() const {
  const float step = efficiencyTableStep > 0 ? efficiencyTableStep : 1;
  // Picks the table entry below the motor speed, without interpolation: with a step of 250, 1100
  // rpm gives 4.4 and so entry 4. The inner clamp comes before the cast because converting a float
  // too large for an int is undefined.
  const int i =
      Clamp(static_cast<int>(Clamp(motorRPM / step, -1.0f, 1e6f)), 0, kEfficiencySteps - 1);
  return efficiencyTable[static_cast<size_t>(i)];
}

// Narrows the steering with speed. With a maximum of 40 degrees, speed 20 gives 60 / 40 = 1.5 and
// so 26.7 degrees at full lock. The upper limit leaves at least one degree.
float BikeControl::SteerDivisor() const {
  const float max_steer = bikeSetting.maxSteerAngle;
  return Clamp(3 * speed / (max_steer != 0 ? max_steer : 1), 1.0f,
               eng::Mathf::Max(max_steer, 1.0f));
}

void BikeControl::SetConstraints(uint32_t constraints) const {
  // Writes only on a change, as this is called every frame. The body must exist, which Update
  // checks first.
  if (myRigidbody->constraints() != constraints) myRigidbody->set_constraints(constraints);
}

void BikeControl::Update() {
  if (!script_vehicle || !myRigidbody) return;
  const float dt = runtime().time().delta_time();
  sc_vehicle& v = *script_vehicle;
  // The local player's own bike always keeps full detail, even when its renderer is out of view.
  v.lod = !IsPlayerVehicle() && lod_visible_0 && !lod_visible_0->is_visible();
  if (Remote()) {
    UpdateRemote(dt);
    return;
  }
  // A bike cannot stay upright in deep water: it goes down and its riders come off and swim.
  if (v.swim) v.crash = true;
  speed = myRigidbody->velocity().Magnitude() * kSpeedScale;
  v.rpm = Lerp(v.rpm, v.throttle != 0 ? motorRPM : 0, 10 * dt);
  v.gear = currentGear;
  UpdateLean(dt);
  if (eng::Transform* bars = bikeSetting.bikeSteer.Get(); bars && !wheels.empty()) {
    // This is the angle UpdateDrive set in the previous frame, so the bars trail the wheel by one
    // frame.
    const float angle = wheels[0].collider ? wheels[0].collider->steer_angle : 0;
    bars->set_local_rotation(SteerRotation * eng::Quaternion::Euler(0, angle, 0));
  }
  UpdateBody(dt);
  UpdatePhysicsPose();
  UpdateInputs();
  if (bikeSetting.automaticGear) UpdateGearbox();
  UpdateReverse();
  // Moves a tenth of the way to the target each frame, covering about 65% in ten frames. It must
  // follow UpdateReverse, which may flip the sign of `accel`.
  wantedRPM = kMaxMotorRPM * accel * 0.1f + wantedRPM * 0.9f;
  // The field carries the first wheel's rpm here, not a throttle position.
  if (!wheels.empty() && wheels[0].collider) v.net_throttle = wheels[0].collider->rpm();
  float rpm_sum = 0;
  int driven = 0;
  UpdateWheels(dt, &rpm_sum, &driven);
  // Must precede UpdateDrive, whose torque depends on the motor speed set here.
  UpdateMotor(rpm_sum, driven);
  UpdateDrive();
  v.net_steer = steer * bikeSetting.maxSteerAngle / SteerDivisor();
  if (Lod()) {
    UpdateSoundsReduced(dt);
  } else {
    UpdateSoundsFull(dt);
  }
}

// The lean follows last frame's steering, more so the faster the bike goes.
void BikeControl::UpdateLean(float dt) {
  steer2 = LerpAngle(steer2, steer * -bikeSetting.maxSteerAngle, 10 * dt);
  const float lean = steer2 * bikeSetting.maxTurn * Clamp(speed / 100, 0.0f, 1.0f);
  MotorRotation = LerpAngle(MotorRotation, lean, 5 * dt);
}

void BikeControl::UpdateBody(float dt) {
  if (script_vehicle->crash) {
    Wheelie = 0;
    return;
  }
  const BikeSetting& s = bikeSetting;
  // Clamped before this frame's change, so the value can pass the limit slightly until the next
  // frame.
  Wheelie = Clamp(Wheelie, 0.0f, s.maxWheelie);
  if (shifting) {
    // The front rises more slowly at speed: half the rate at 100, double at 25. The floor prevents
    // a division by zero at a standstill.
    Wheelie += s.speedWheelie * dt / eng::Mathf::Max(speed / 50, 1e-3f);
  } else {
    Wheelie = MoveTowards(Wheelie, 0, s.speedWheelie * 2 * dt * 1.3f);
  }
  const float stand = script_vehicle->net_speed > 2 ? 0 : idle_angle;
  deltaRotation1 = eng::Quaternion::Euler(-Wheelie, 0, stand + MotorRotation);
  const float roll = Functions::AngleSingle180(transform().local_euler_angles().z);
  // Steers the physical roll back to zero: 10 degrees at a 0.02 s frame gives a correction of
  // -0.8. Lean and wheelie go only to the visible body below, so they do not disturb the physics.
  deltaRotation2 = eng::Quaternion::Euler(0, 0, -Clamp(roll, -100.0f, 100.0f) * 4 * dt);
  myRigidbody->set_rotation(myRigidbody->rotation() * deltaRotation2);
  if (eng::Transform* body = s.MainBody.Get()) {
    body->set_local_rotation(eng::Quaternion::Slerp(body->local_rotation(), deltaRotation1, 10 * dt));
    body->set_local_position(
        eng::Vector3::Lerp(body->local_position(), {0, Wheelie / 80, 0}, 10 * dt));
  }
}

// Applied every frame, so setting or clearing `crash` anywhere is enough to switch the bike
// between falling and upright.
void BikeControl::UpdatePhysicsPose() {
  if (script_vehicle->crash) {
    SetConstraints(eng::kRigidbodyConstraintsNone);
    myRigidbody->set_center_of_mass(kFallenCentre);
    myRigidbody->set_angular_drag(0);
  } else {
    SetConstraints(kUpright);
    myRigidbody->set_center_of_mass(bikeSetting.shiftCentre);
    myRigidbody->set_angular_drag(10);
  }
}

void BikeControl::UpdateInputs() {
  const sc_vehicle& v = *script_vehicle;
  steer = v.steer;
  // With the engine not working the throttle counts as zero, while steering and brake still
  // respond.
  accel = v.engine == sc_vehicle::EnumEngine::work ? v.throttle : 0;
  brake = v.brake;
}

// Gear 0 is reverse. It is entered and left only at low speed and by the throttle's direction;
// falling revs alone stop at gear 1, since that branch needs gear 2 or higher.
void BikeControl::UpdateGearbox() {
  if (currentGear == 0 && accel > 0) {
    if (speed < 5) ShiftUp();
  } else if (currentGear == 1 && accel < 0) {
    if (speed < 1) ShiftDown();
  } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0 && !brake && speed > 10) {
    ShiftUp();
  } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

void BikeControl::UpdateReverse() {
  // Latches: once set near standstill it stays set as the bike speeds up in reverse, until another
  // gear is engaged.
  if (speed < 1) Backward = true;
  if (currentGear != 0) Backward = false;
  const auto& gears = bikeSetting.gears;
  // The reverse ratio has to be negative for this to hold: with -3.5 the throttle is flipped below
  // speed 35.
  if (currentGear == 0 && Backward && !gears.empty() && speed < gears[0] * -10) accel = -accel;
}

void BikeControl::ShiftUp() {
  if (Now() < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
  if (eng::AudioSource* sound = bikeSounds.switchGear.Get(); sound && sound->enabled()) {
    sound->Play();
  }
  GearUp(&currentGear, &NeutralGear, bikeSetting.automaticGear);
  shiftDelay = Now() + kUpshiftDelay;
}

void BikeControl::ShiftDown() {
  // Gear 0 normally ends the range, but from neutral the call still goes through.
  if (Now() < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  if (eng::AudioSource* sound = bikeSounds.switchGear.Get(); sound && sound->enabled()) {
    sound->Play();
  }
  GearDown(&currentGear, &NeutralGear, bikeSetting.automaticGear);
  shiftDelay = Now() + kDownshiftDelay;
}

void BikeControl::UpdateMotor(float rpm_sum, int driven) {
  // With one driven wheel the sum is already the average, and with none it avoids dividing by
  // zero.
  const float average = driven >= 2 ? rpm_sum / static_cast<float>(driven) : rpm_sum;
  // Smoothed by 5% per frame: wheels at 300 and 500 rpm in a gear of 3 give a target of 1200, of
  // which 60 is added.
  motorRPM = 0.95f * motorRPM + 0.05f * std::abs(average * GearRatio());
  // Falling back from the maximum makes the revs bounce as on a limiter.
  if (motorRPM > kMaxMotorRPM) motorRPM = kMotorRPMDrop;
}

void BikeControl::UpdateDrive() {
  const float torque = GearRatio() * curTorque * Efficiency();
  const float divisor = SteerDivisor();
  for (WheelComponent& w : wheels) {
    eng::WheelCollider* col = w.collider.Get();
    if (!col) continue;
    if (w.drive) {
      if (std::abs(col->rpm()) > std::abs(wantedRPM) || brake || accel == 0 || NeutralGear) {
        col->motor_torque = 0;
      } else if ((speed < bikeSetting.LimitForwardSpeed && currentGear > 0) ||
                 (speed < bikeSetting.LimitBackwardSpeed && currentGear == 0)) {
        // Torque builds up over frames: with a constant input the sum approaches ten times
        // `torque`, since 1 / (1 - 0.9) = 10.
        col->motor_torque = torque + 0.9f * col->motor_torque;
      } else {
        col->motor_torque = 0;
        // Above the speed limit the wheel is braked as well as cut off from the motor.
        col->brake_torque = 2000;
      }
    }
    // Outside the drive check, so an undriven wheel can steer too.
    col->steer_angle = steer * w.maxSteer / divisor;
  }
}

// True only for one or two seats, each with neither an id nor a character. A bike without seats
// counts as ridden.
bool BikeControl::Unridden() const {
  const auto& seats = script_vehicle->place;
  if (seats.empty() || seats[0].man_id != 0 || seats[0].man) return false;
  if (seats.size() == 1) return true;
  return seats.size() == 2 && seats[1].man_id == 0 && !seats[1].man;
}

// An empty bike knocked by a body falls over; a ridden one that hits something other than a
// person hard hurts every living rider by the impact speed and falls.
void BikeControl::OnCollisionEnter(const eng::Collision& collision) {
  sc_vehicle* v = script_vehicle.Get();
  // Only the owner decides about a crash, and a bike already down is ignored, so one fall does not
  // hurt the riders repeatedly.
  if (!v || !v->IsOwner() || v->crash || collision.contacts.empty() || !collision.object) return;
  const float s = collision.relative_velocity.Magnitude();
  // A hit on a child part, such as a limb, is traced to the top object, where the body or
  // character is looked for.
  const eng::Transform* root = collision.object->transform().root();
  const eng::Object* other = root ? &root->object() : collision.object;
  if (Unridden()) {
    if (s > kFallSpeed && other->GetComponent<eng::Rigidbody>()) v->crash = true;
    return;
  }
  if (s > kRiderHurtSpeed && !other->GetComponent<Character>()) {
    HurtRiders(collision);
    v->crash = true;  // and the bike goes down, throwing its riders
  }
}

void BikeControl::HurtRiders(const eng::Collision& collision) const {
  const float s = collision.relative_velocity.Magnitude();
  for (const ClassVehiclePlace& seat : script_vehicle->place) {
    Character* rider = seat.man.Get();
    if (!rider || rider->death) continue;
    // Damage is the impact speed with the fraction dropped, so 12.7 costs 12; the force points
    // against the relative velocity.
    rider->Damage(static_cast<int>(s), collision.relative_velocity * -1000.0f, eng::Vector3::Zero(),
                  0);
  }
}

void BikeControl::OnTriggerStay(eng::Collider& other) {
  hit_water = other.object().CompareTag("water");
}

// Leaving any trigger clears the flag; if the bike is still in water, the next OnTriggerStay sets
// it again.
void BikeControl::OnTriggerExit(eng::Collider&) { hit_water = false; }
