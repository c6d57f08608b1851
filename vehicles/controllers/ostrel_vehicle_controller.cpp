/*
 * Turns pedal and steering input into wheel torques, brake torques, steering angles and forces on
 * the body once per frame, unless the car is remote. Start must have run and found a rigidbody
 * before Update does anything. Update first reads speeds and inputs into shared fields, and later
 * steps build on them: the averaged wheel revolutions and speed pick the gear, the gear picks a
 * torque curve, and a pedal pushed against the gear brakes. Engine starts, input holds and gear
 * changes are countdowns advanced by StepRoutines. Gear bands and curves are stored unscaled;
 * speedOfGear turns them into km/h.
 */
#include "vehicles/controllers/ostrel_vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Abs;
using eng::Mathf::Clamp;
using eng::Mathf::Clamp01;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;

namespace {
constexpr float kEngineStartSeconds = 1.5f;
// Longer than the 1.5 s start delay, so pedal and key cannot switch the engine again until 1.5 s
// after it has come on.
constexpr float kStartCallHold = 3;
constexpr float kStopCallHold = 1;
constexpr float kGearEngageSeconds = 0.4f;
constexpr float kUpshiftHold = 1.5f;
}  // namespace

// Finds the first key at or beyond x and eases from the key before it with 3s² - 2s³. With keys
// (10, 2) and (30, 0), x = 15 gives s = 0.25, a weight of 0.156 and a result of about 1.69. Keys
// must be sorted by x; an empty curve gives 0.
float OstrelCurve::Evaluate(float x) const {
  if (keys.empty()) return 0;
  if (x <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    const eng::Vector2& a = keys[i - 1];
    const eng::Vector2& b = keys[i];
    if (x > b.x) continue;
    const float span = b.x - a.x;
    const float s = span > 0 ? (x - a.x) / span : 1;
    return a.y + (b.y - a.y) * (3 * s * s - 2 * s * s * s);
  }
  return keys.back().y;
}

// Index i holds forward gear i + 1. From the second gear on, the curve peaks at the ideal speed
// and falls to 0 at the maximum: index 3 has its keys at 15, 60 and 75, matching an ideal of 60
// and a maximum of 75. With speedOfGear at 1.5 that peak lies at 90 km/h.
OstrelVehicleController::TorqueAdjustmentClass::TorqueAdjustmentClass() {
  manualAdjustmentOfTorques.assign(kGearSlots, 1);
  manualAdjustmentOfTorques[0] = 1.1f;
  gears.resize(kGearSlots);
  gears[0].keys = {{0, 1.5f}, {10, 2}, {30, 0}};
  gears[1].keys = {{0, 0.2f}, {30, 1}, {45, 0}};
  gears[2].keys = {{0, 0.2f}, {45, 1}, {60, 0}};
  for (int i = 3; i < kGearSlots; ++i) {
    const float f = static_cast<float>(i);
    gears[static_cast<size_t>(i)].keys = {{15 * (f - 2), 0}, {15 * (f + 1), 1}, {15 * (f + 2), 0}};
  }
  for (int i = 0; i < kGearSlots; ++i) {
    minVelocityGears.push_back(15 * i);
    idealVelocityGears.push_back(i == 0 ? 10 : 15 * (i + 1));
    maxVelocityGears.push_back(15 * (i + 2));
  }
}

OstrelVehicleController::VehicleAdjustmentClass::VehicleAdjustmentClass() {
  // Share of the 35 degree steering lock left at a speed in km/h: 35 degrees at rest, 21 at 100
  // km/h.
  angle_x_Velocity.keys = {{0, 1}, {100, 0.6f}, {500, 0.3f}};
}

// Callers rely on this order: an even index is a right wheel, an index below 2 a front one, and
// Grounded(i) numbers the wheels the same way.
std::array<OstrelVehicleController::WheelClass*, 4> OstrelVehicleController::Wheels() {
  return {&_wheels.rightFrontWheel, &_wheels.leftFrontWheel, &_wheels.rightRearWheel,
          &_wheels.leftRearWheel};
}

std::array<const OstrelVehicleController::WheelClass*, 4> OstrelVehicleController::Wheels() const {
  return {&_wheels.rightFrontWheel, &_wheels.leftFrontWheel, &_wheels.rightRearWheel,
          &_wheels.leftRearWheel};
}

// Answers from the flags ReadSpeeds stored this frame, not from the collider itself.
bool OstrelVehicleController::Grounded(int wheel) const {
  switch (wheel) {
    case 0:
      return wheelFDIsGrounded;
    case 1:
      return wheelFEIsGrounded;
    case 2:
      return wheelTDIsGrounded;
    default:
      return wheelTEIsGrounded;
  }
}

float OstrelVehicleController::Sog() const {
  return _vehicleTorque.speedOfGear;
}

namespace {
// Gears count from 1, so reverse (-1) and neutral (0) fall outside and give 0. Second gear with an
// ideal of 30 and a factor of 1.5 gives 45 km/h.
float Band(const std::vector<int>& values, int g, float sog) {
  if (g < 1 || g > static_cast<int>(values.size())) return 0;
  return sog * static_cast<float>(values[static_cast<size_t>(g - 1)]);
}
}  // namespace

float OstrelVehicleController::GearMin(int g) const {
  return Band(_vehicleTorque.minVelocityGears, g, Sog());
}
float OstrelVehicleController::GearIdeal(int g) const {
  return Band(_vehicleTorque.idealVelocityGears, g, Sog());
}
float OstrelVehicleController::GearMax(int g) const {
  return Band(_vehicleTorque.maxVelocityGears, g, Sog());
}

// Takes an index from 0, unlike the band getters. The curves are unscaled, so the speed is divided
// by speedOfGear first: 45 km/h at 1.5 reads the curve at 30. A factor of 0 counts as 1 to avoid
// the division by zero, and an index without a curve gives no torque.
float OstrelVehicleController::GearCurve(int index, float kmh) const {
  const auto& gears = _vehicleTorque.gears;
  if (index < 0 || index >= static_cast<int>(gears.size())) return 0;
  const float sog = Sog() != 0 ? Sog() : 1;
  return gears[static_cast<size_t>(index)].Evaluate(kmh / sog);
}

// A gear without a factor keeps its plain torque, which is why Start leaves this array out when it
// counts the usable gears.
float OstrelVehicleController::TorqueFactor(int g) const {
  const auto& factors = _vehicleTorque.manualAdjustmentOfTorques;
  if (g < 1 || g > static_cast<int>(factors.size())) return 1;
  return factors[static_cast<size_t>(g - 1)];
}

// ---- set-up ----

void OstrelVehicleController::Awake() {
  if (!script_game) script_game = WorldAssets::Find();
  network_view = GetComponent<eng::network_view>();
}

void OstrelVehicleController::Start() {
  // Template values arrive from a file: keep the gear count within the arrays it gave.
  const int slots = static_cast<int>(
      std::min({_vehicleTorque.minVelocityGears.size(), _vehicleTorque.idealVelocityGears.size(),
                _vehicleTorque.maxVelocityGears.size(), _vehicleTorque.gears.size()}));
  if (_vehicleTorque.numberOfGears > slots || _vehicleTorque.numberOfGears < 1) {
    eng::Log::Warn("OstrelVehicleController: ", object().name(), " has gear arrays for ", slots,
                   " gears, not ", _vehicleTorque.numberOfGears);
    // The inner max keeps the clamp's upper bound from dropping below its lower one when an array
    // is empty.
    _vehicleTorque.numberOfGears = std::clamp(_vehicleTorque.numberOfGears, 1, std::max(slots, 1));
  }
  // The net_wheel_sp numbers run left before right, so they are paired crosswise with the order of
  // Wheels().
  std::array<eng::Vector3*, 4> rest = {&net_wheel_sp_1, &net_wheel_sp_0, &net_wheel_sp_3,
                                       &net_wheel_sp_2};
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    if (wheels[i]->wheelMesh) *rest[i] = wheels[i]->wheelMesh->transform().local_position();
  }
  forceEngineBrake = 0.6f * static_cast<float>(_vehicleSettings.vehicleMass);
  if (!isInsideTheCar) _vehicleSettings.startOn = false;
  youCanCall = true;
  currentDownForceVehicle = startDownForceVehicle = _vehicleSettings.improveControl.downForce;
  handBrakeTrue = false;
  theEngineIsRunning = isInsideTheCar && _vehicleSettings.startOn;
  // With a driver and startOn the engine already runs, and the countdown armed here only sets the
  // same flag again. The call after it blocks pedal and key for the first second.
  EngineSwitch(theEngineIsRunning);
  TurnOffEngineTime();
  SetUpBody();
  if (_vehicleSettings.volant) {
    volantStartRotation = _vehicleSettings.volant->transform().local_euler_angles().z;
  }
  for (WheelClass* w : wheels) {
    if (w->wheelMesh && w->wheelMesh->transform().child_count() > 0) {
      w->wheelMeshChild = &w->wheelMesh->transform().GetChild(0)->object();
    }
  }
  SetUpSounds();
  if (!skidMarksShader.empty()) SetUpSkidMarks();
  if (!script_vehicle) script_vehicle = GetComponent<sc_vehicle>();
  // Taken as the baseline, so that the state the vehicle starts with does not count as a key press
  // in EngineKey.
  if (script_vehicle) last_engine_state_ = static_cast<int>(script_vehicle->engine);
  started_ = true;
}

void OstrelVehicleController::SetUpBody() {
  rigid_body = GetComponent<eng::Rigidbody>();
  if (!rigid_body) return;
  eng::Rigidbody& rb = *rigid_body;
  rb.set_use_gravity(true);
  rb.set_mass(static_cast<float>(_vehicleSettings.vehicleMass));
  rb.set_drag(0);
  rb.set_angular_drag(0.05f);
  rb.set_max_angular_velocity(14);
  rb.set_max_depenetration_velocity(8);
  rb.set_interpolation(eng::RigidbodyInterpolation::kInterpolate);
  rb.set_collision_detection_mode(eng::CollisionDetectionMode::kContinuousDynamic);
  additionalCurrentGravity = 4 * rb.mass();
  for (WheelClass* w : Wheels()) {
    if (!w->wheelCollider) continue;
    w->wheelCollider->ConfigureVehicleSubsteps(1000, 30, 30);
    break;
  }
  const eng::Object* com = _vehicleSettings.centerOfMass.Get();
  // The body wants the point in its own space, so the marker's world position is converted;
  // without a marker the centre is the car's origin.
  rb.set_center_of_mass(com ? transform().InverseTransformPoint(com->transform().position())
                            : eng::Vector3::Zero());
}

// ---- timed routines ----

void OstrelVehicleController::EngineSwitch(bool on) {
  // Switching on only arms the countdown, and StepRoutines sets theEngineIsRunning when it runs
  // out. Switching off acts at once and also cancels a start still under way.
  if (on) {
    engine_switch_wait = kEngineStartSeconds;
    return;
  }
  engine_switch_wait = -1;
  theEngineIsRunning = false;
  enableEngineSound = false;
}

void OstrelVehicleController::StartEngineTime() {
  youCanCall = false;
  can_call_wait = kStartCallHold;
}

void OstrelVehicleController::TurnOffEngineTime() {
  youCanCall = false;
  can_call_wait = kStopCallHold;
}

// Queues the change; currentGear stays as it is until StepRoutines has counted down the 0.4 s.
void OstrelVehicleController::TimeAutoGears(int gear) {
  changinGearsAuto = true;
  gear_changes.push_back({gear, kGearEngageSeconds, false});
}

void OstrelVehicleController::StepRoutines(float dt) {
  if (engine_switch_wait >= 0) {
    engine_switch_wait -= dt;
    if (engine_switch_wait <= 0) {
      engine_switch_wait = -1;
      theEngineIsRunning = true;
    }
  }
  if (!youCanCall) {
    can_call_wait -= dt;
    if (can_call_wait <= 0) youCanCall = true;
  }
  // Each change passes two stages: wait and set the gear, then keep changinGearsAuto up for
  // timeAutoGear seconds.
  for (GearChange& c : gear_changes) {
    c.wait -= dt;
    if (c.wait > 0) continue;
    if (c.set) {
      changinGearsAuto = false;
      c.gear = kGearSlots + 1;  // done
      continue;
    }
    currentGear = c.gear;
    c.set = true;
    // Added to the remainder rather than assigned, so a late frame does not lengthen the hold: a
    // wait of -0.2 plus 1.5 leaves 1.3 s. With a hold of 0 the change ends in this same frame.
    c.wait += timeAutoGear;
    if (c.wait <= 0) {
      changinGearsAuto = false;
      c.gear = kGearSlots + 1;
    }
  }
  // Finished entries are removed after the loop, since erasing inside it would invalidate its
  // iterators.
  std::erase_if(gear_changes, [](const GearChange& c) { return c.gear > kGearSlots; });
}

// ---- per frame ----

bool OstrelVehicleController::Remote() const {
  // The world's own flag decides when there is one; otherwise a view with a non-zero owner means a
  // network game. A car without a view is simulated here in either case.
  const bool multiplayer =
      script_game ? script_game->multiplayer : network_view && network_view->owner_actor() != 0;
  return multiplayer && network_view && !network_view->is_mine();
}

void OstrelVehicleController::Update() {
  // Offline the car's network view is removed: the car then simulates here.
  if (!started_ || !rigid_body) return;
  const float dt = runtime().time().delta_time();
  if (Remote()) {
    UpdateRemote(dt);
    return;
  }
  // The order of the steps matters. Timers come first, so an engine that comes on now can drive in
  // this frame. UpdateBrakes reads the motor torque set by UpdateDriveTorque, and
  // UpdateSpeedLimiter overwrites brake torque set by UpdateBrakes. WheelTorque, running before
  // UpdateBrakes, sees the braking state of the previous frame.
  StepRoutines(dt);
  ReadSpeeds();
  ReadInputs();
  engineInput = Clamp01(verticalInput);
  AverageWheels();
  UpdateEngineSwitch();
  UpdatePitchTarget(dt);
  UpdateEngineSource(dt);
  UpdateWheelImpacts();
  UpdateSkidSound(dt);
  PlaceWheelModels();
  if (isInsideTheCar) UpdateGearbox();
  UpdateDriveTorque();
  UpdateBrakes();
  if (isInsideTheCar) UpdateSteering(dt);
  UpdateSpeedLimiter();
  UpdateYawSlip();
  UpdateAntiRoll();
  UpdateAirAttitude();
  UpdateYawDamping(dt);
  UpdateDownForce();
  UpdateExtraGravity(dt);
  UpdateTyreAssist(dt);
  // Down force grows with speed. With both settings at 3, the target is 0.12 at rest and 2.12 at
  // 50 km/h; the lower bound on the divisor keeps a slideOnSlopes of 0 from dividing by zero.
  const float target = startDownForceVehicle * ((KMh / 10 + 0.3f) / 2.5f) /
                       std::max(_vehicleSettings.improveControl.slideOnSlopes, 0.001f);
  currentDownForceVehicle = Clamp(Lerp(currentDownForceVehicle, target, 2 * dt), 0.1f, 4.0f);
  UpdateBodyBrake();
}

void OstrelVehicleController::ReadSpeeds() {
  const eng::Vector3 v = rigid_body->velocity();
  // KMh is the length of the whole velocity, falling and sliding included, and is never negative.
  // KMh_local is signed, negative when the car rolls backwards.
  KMh = v.Magnitude() * 3.6f;
  KMh_local = transform().InverseTransformDirection(v).z * 3.6f;
  // net_throttle carries the signed speed in km/h here, not a pedal position.
  if (script_vehicle) script_vehicle->net_throttle = KMh_local;
  auto wheels = Wheels();
  bool* flags[] = {&wheelFDIsGrounded, &wheelFEIsGrounded, &wheelTDIsGrounded, &wheelTEIsGrounded};
  // A wheel without a collider counts as not grounded, which lets AverageWheels use the collider
  // of a grounded wheel without a null test.
  for (int i = 0; i < 4; ++i) {
    const eng::WheelCollider* c = wheels[i]->wheelCollider.Get();
    *flags[i] = c && c->is_grounded();
  }
}

void OstrelVehicleController::ReadInputs() {
  if (script_vehicle) {
    verticalInput = script_vehicle->throttle;
    horizontalInput = script_vehicle->steer;
  }
  // Pulling back on the pedal above 10 km/h forwards sets the handbrake. With nobody inside, the
  // flag keeps its last value.
  if (isInsideTheCar) handBrakeTrue = verticalInput < 0 && KMh_local > 10;
}

void OstrelVehicleController::AverageWheels() {
  groundedWheels = 0;
  sumRPM = 0;
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    if (!Grounded(i)) continue;
    ++groundedWheels;
    sumRPM += wheels[i]->wheelCollider->rpm();
  }
  // Averages the grounded wheels only, as a wheel in the air may spin freely. Zero also stands for
  // no contact at all, so callers that care ask HasMediumRPM first.
  mediumRPM = groundedWheels > 0 ? sumRPM / static_cast<float>(groundedWheels) : 0;
  if (Abs(mediumRPM) < 0.01f) mediumRPM = 0;
}

// Reports a change of engine state that asks for the opposite of what the engine does now. The new
// state is stored on each call, so a change is seen once. It is not called while youCanCall is
// false, so a change made during the hold shows up on the first call afterwards.
bool OstrelVehicleController::EngineKey() {
  if (!script_vehicle) return false;
  const auto state = static_cast<int>(script_vehicle->engine);
  const bool changed = state != last_engine_state_;
  last_engine_state_ = state;
  if (!changed) return false;
  const auto now = script_vehicle->engine;
  if (theEngineIsRunning) {
    return now == sc_vehicle::EnumEngine::finish || now == sc_vehicle::EnumEngine::stop;
  }
  return now == sc_vehicle::EnumEngine::start || now == sc_vehicle::EnumEngine::work;
}

void OstrelVehicleController::UpdateEngineSwitch() {
  if (!isInsideTheCar || !youCanCall) return;
  // The driver's engine key reaches the car through the vehicle's engine state: a start
  // (a driver took the seat) asks for the engine, a stop (the driver's key) switches it off.
  const bool key_f = EngineKey();
  // A negative wait means no start is under way. Pressing the pedal more than halfway, either way,
  // starts the engine just as the key does.
  if (!theEngineIsRunning && engine_switch_wait < 0 && (key_f || Abs(verticalInput) > 0.5f)) {
    enableEngineSound = true;
    if (engine_source && _sounds.engineSound) engine_source->pitch = 0.5f;
    EngineSwitch(true);
    StartEngineTime();
  } else if (theEngineIsRunning && key_f) {
    EngineSwitch(false);
    TurnOffEngineTime();
  }
}

void OstrelVehicleController::PlaceWheelModels() {
  for (WheelClass* w : Wheels()) {
    if (!w->wheelCollider) continue;
    eng::Vector3 p;
    eng::Quaternion q;
    w->wheelCollider->GetWorldPose(&p, &q);
    w->wheelWorldPosition = p;
    if (w->wheelMesh) w->wheelMesh->transform().SetPositionAndRotation(p, q);
  }
  if (script_vehicle && _wheels.leftFrontWheel.wheelCollider) {
    script_vehicle->net_steer = _wheels.leftFrontWheel.wheelCollider->steer_angle;
  }
}

// ---- gearbox ----

void OstrelVehicleController::UpdateGearbox() {
  const float v = verticalInput;
  const bool rpm = HasMediumRPM();
  // Later tests override earlier ones. At a standstill with the pedal fully back, this line picks
  // first gear, the test for a pedal below -0.8 turns it into reverse, and the function returns
  // before any shifting.
  if (currentGear == 0 || (rpm && mediumRPM >= 0 && mediumRPM < 5)) currentGear = 1;
  if (rpm && mediumRPM < -0.1f && Abs(v) < 0.1f) {
    currentGear = -1;
  } else if (rpm && mediumRPM >= 0 && Abs(v) < 0.1f && currentGear <= 1) {
    currentGear = 1;
  }
  if (Abs(v) < 0.1f && KMh < 1 && currentGear <= 1) currentGear = 1;
  if (Abs(Clamp(v, -1.0f, 0.0f)) > 0.8f && KMh < 5) currentGear = -1;
  if (Clamp(v, 0.0f, 1.0f) > 0.8f && KMh < 5) {
    currentGear = 1;
  } else if (currentGear <= 0) {
    return;
  }
  UpdateForwardShifts();
}

void OstrelVehicleController::UpdateForwardShifts() {
  const int g = currentGear;
  const float sog = Sog();
  const int top = _vehicleTorque.numberOfGears;
  // With speedOfGear at 1.5, second gear has its ideal at 45 km/h and shifts up above 55.5. Third
  // shifts back down only below 45, so the gap keeps the gearbox from hunting between the two.
  if (KMh > GearIdeal(g) + 7 * sog && g < top && !changinGearsAuto) {
    timeAutoGear = kUpshiftHold;
    TimeAutoGears(g + 1);
  } else if (g >= 2 && KMh < GearIdeal(g) - 15 * sog && !changinGearsAuto) {
    timeAutoGear = 0;
    TimeAutoGears(g - 1);
  }
  // With the pedal pressed this test does not wait for changinGearsAuto, and it sets the hold to
  // 0. The 1.5 s hold therefore lasts only if the pedal is still at 0.1 or less when the gear
  // engages.
  if (verticalInput > 0.1f && KMh > GearIdeal(currentGear) + 7 * sog && currentGear < top) {
    timeAutoGear = 0;
    TimeAutoGears(currentGear + 1);
  }
}

// ---- drive torque, brakes, steering ----

float OstrelVehicleController::WheelTorque(const WheelClass& w) const {
  // The caller must have checked that the wheel has a collider.
  const eng::WheelCollider& c = *w.wheelCollider;
  const float revs = c.rpm();
  // Limit for revolutions times radius: 1.5 * 6 * 50 = 450, which a wheel of radius 0.3 reaches at
  // 1500 rpm.
  const float top = Sog() * static_cast<float>(_vehicleTorque.numberOfGears) * 50;
  // The driver's brake key (space) holds the engine's torque back.
  const bool space = script_vehicle && script_vehicle->brake;
  // Besides missing driver, engine or pedal and any braking, torque is cut on a nearly standing
  // car whose wheel spins faster than 25 / radius, 100 rpm at a radius of 0.25.
  if (!isInsideTheCar || Abs(verticalInput) < 0.5f || KMh > kMaxKMh || Abs(revs * c.radius) > top ||
      (KMh < 0.5f && Abs(revs) > 25 / c.radius) || !theEngineIsRunning || handBrakeTrue ||
      isBraking || currentBrakeValue > 0.1f || space) {
    return 0;
  }
  const float base = _vehicleTorque.engineTorque * 500;
  if (currentGear < 0)
    return -0.8f * base * Abs(Clamp(verticalInput, -1.0f, 0.0f)) * GearCurve(0, KMh);
  if (currentGear == 0) return 0;
  // First gear at 15 km/h and full pedal: base 1500, curve value 2 at 10, factor 1.1, so 3300 per
  // wheel before the differential.
  return base * Clamp01(engineInput) * GearCurve(currentGear - 1, KMh) * TorqueFactor(currentGear);
}

void OstrelVehicleController::UpdateDriveTorque() {
  // Uses the steering angle of the previous frame. At 35 degrees and full right input, turn is
  // about 0.117, so the left wheels, on the outside, get 11.7 % more torque.
  const float turn = 0.2f * angleRefVolant / 60;
  leftDifferential = 1 + Abs(Clamp(horizontalInput, 0.0f, 1.0f) * turn);
  rightDifferential = 1 + Abs(Clamp(horizontalInput, -1.0f, 0.0f) * turn);
  const bool drives = theEngineIsRunning && isInsideTheCar;
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    eng::WheelCollider* c = wheels[i]->wheelCollider.Get();
    if (!c) continue;
    const bool right = i % 2 == 0;
    // Writes 0 as well, because a collider would otherwise keep the torque of an earlier frame.
    c->motor_torque = drives && wheels[i]->wheelDrive
                          ? WheelTorque(*wheels[i]) * (right ? rightDifferential : leftDifferential)
                          : 0;
  }
}

void OstrelVehicleController::UpdateBrakes() {
  const float m = static_cast<float>(_vehicleSettings.vehicleMass);
  brakeVerticalInput = isInsideTheCar ? verticalInput : 0;
  const bool rolls_forward = HasMediumRPM() && mediumRPM > 0;
  // The foot brake is the pedal pushed against the gear: backwards in a forward gear, forwards in
  // reverse.
  const bool against_forward = currentGear > 0 || (currentGear == 0 && rolls_forward);
  currentBrakeValue = 1.5f * Abs(against_forward ? Clamp(brakeVerticalInput, -1.0f, 0.0f)
                                                 : Clamp(brakeVerticalInput, 0.0f, 1.0f));
  // Three levels: 2000 with the handbrake on, 2 with the pedal exactly at rest, 0 otherwise. For a
  // 2000 kg car the middle one becomes a rear brake torque of 1600.
  handBrake_Input = 1000 * (handBrakeTrue ? 2 : (verticalInput == 0 ? 0.002f : 0));
  totalHandBrake = handBrake_Input * 0.4f * m;
  const float foot = currentBrakeValue * 0.4f * m;
  if (isInsideTheCar && HasMediumRPM() && Abs(mediumRPM) < 15 && Abs(brakeVerticalInput) < 0.05f &&
      foot + totalHandBrake < 100 && !handBrakeTrue) {
    brakingAuto = true;
    totalFootBrake = 1.2f * m;
    isBraking = 1.2f * m > 10;
  } else {
    brakingAuto = false;
    // Pressing the foot brake adds no wheel torque here. It sets isBraking, on which
    // UpdateBodyBrake slows the body and WheelTorque cuts the drive in the next frame.
    totalFootBrake = 0;
    isBraking = foot > 10;
  }
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    eng::WheelCollider* c = wheels[i]->wheelCollider.Get();
    if (!c) continue;
    // The handbrake part goes to the rear wheels only.
    c->brake_torque = i < 2 ? totalFootBrake : totalHandBrake + totalFootBrake;
    const float revs = c->rpm();
    const bool idle_pedal = Abs(verticalInput) < 0.05f;
    // Slows a wheel that still spins in the air once the pedal is released.
    if (!c->is_grounded() && Abs(revs) > 0.5f && idle_pedal && c->motor_torque < 5) {
      c->brake_torque += 0.4f * m;
    }
    if (KMh < 0.5f && idle_pedal && revs > 25 / c->radius) {
      c->brake_torque += 0.4f * m * Abs(revs) * 0.05f;
    }
  }
}

void OstrelVehicleController::UpdateSteering(float dt) {
  // At most 2 per second, so going from centre to full lock takes half a second.
  angle1Ref = MoveTowards(angle1Ref, horizontalInput, 2 * dt);
  angle2Volant = MoveTowards(angle2Volant, horizontalInput, 2 * dt);
  maxAngleVolant = 35 * _vehicleSettings.angle_x_Velocity.Evaluate(KMh);
  angleRefVolant = Clamp(maxAngleVolant * angle1Ref, -maxAngleVolant, maxAngleVolant);
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]->wheelTurn || !wheels[i]->wheelCollider) continue;
    const bool right = i % 2 == 0;
    // The wheels on the inside of the turn steer 20 % more.
    const bool inside = (angle1Ref > 0.2f && right) || (angle1Ref < -0.2f && !right);
    wheels[i]->wheelCollider->steer_angle = angleRefVolant * (inside ? 1.2f : 1);
  }
  if (eng::Object* volant = _vehicleSettings.volant.Get()) {
    eng::Vector3 e = volant->transform().local_euler_angles();
    // Set from the starting rotation, not added to the last one, so no error builds up. Full lock
    // turns the wheel by 540 degrees, one and a half turns.
    e.z = volantStartRotation + angle2Volant * 540;
    volant->transform().set_local_euler_angles(e);
  }
}

void OstrelVehicleController::UpdateSpeedLimiter() {
  // Holds the car to the top of its gear's band once the pedal is less than half pressed: third
  // gear ends at 90 km/h with a factor of 1.5. Reverse uses the band of first gear and a fifth of
  // the force.
  if (Abs(verticalInput) >= 0.5f) return;
  float brake = 0;
  if (currentGear > 0 && KMh > GearMax(currentGear)) brake = forceEngineBrake;
  if (currentGear < 0 && KMh > GearMax(1)) brake = forceEngineBrake / 5;
  if (brake == 0) return;
  for (WheelClass* w : Wheels()) {
    // Assigned, not added: it replaces what UpdateBrakes gave the driven wheels in this frame.
    if (w->wheelDrive && w->wheelCollider) w->wheelCollider->brake_torque = brake;
  }
}

void OstrelVehicleController::UpdateBodyBrake() {
  if (groundedWheels < 4) return;
  absSpeedFactor = Clamp(KMh, 70.0f, 150.0f);
  // The sign follows the direction of travel: positive pushes backwards against forward motion,
  // negative pushes forwards when reversing. It stays 0 when gear and wheel direction disagree.
  absBrakeInput = 0;
  if (currentGear > 0) {
    if (mediumRPM > 0) absBrakeInput = Abs(Clamp(verticalInput, -1.0f, 0.0f));
  } else if (mediumRPM < 0) {
    absBrakeInput = -Abs(Clamp(verticalInput, 0.0f, 1.0f));
  }
  if (Abs(KMh) > 1.2f && isBraking) {
    // Mass cancels out in the deceleration. At 100 km/h with brakeForce 0.125 and full pedal it is
    // 12.5 m/s²; below 70 km/h the factor stays at 70, giving 8.75.
    rigid_body->AddForce(-transform().forward() * absSpeedFactor * rigid_body->mass() *
                         _vehicleSettings.brakeForce * absBrakeInput);
  }
}
