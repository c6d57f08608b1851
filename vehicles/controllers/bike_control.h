/*
 * Holds the whole state of one bike, which the steps of a frame share through fields instead of
 * passing it along. Scene-set records describe the wheels, sounds, particles and tuning, while the
 * WheelComponent entries carry what changes per wheel as the bike runs. UpdateWheels settles slip,
 * brakes, nitro and grounding, and gathers wheel revolutions into a sum and a count, the two
 * values UpdateMotor takes. Because speed, accel, slip and curTorque are common to both wheels, a
 * change to one step's order shows up in the others.
 */
#pragma once
// The physics controller of a motorbike: the car's wheel-collider scheme with a front and a rear
// wheel, engine revolutions, gearbox, brakes, slip, nitro, smoke and sounds, on a body that is
// held upright. The lean in turns, the wheelie under nitro, the tilt of a parked bike and the
// handlebars are shown by turning the body and handlebar models; a crash frees the roll so that
// the bike falls over, and hard hits hurt the riders. Speeds are m/s times kSpeedScale.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
class WheelCollider;
class network_view;
}  // namespace eng
class WorldAssets;
class sc_vehicle;

class BikeControl : public eng::Behaviour {
  ENG_TYPE(BikeControl, eng::Behaviour)

 public:
  // A bike at 10 m/s has a speed of 27, so the nitro threshold of 50 is about 18.5 m/s.
  static constexpr float kSpeedScale = 2.7f;
  // Tied to efficiencyTableStep and kMaxMotorRPM: 22 steps of 250 make 5500, so a change to one
  // calls for a look at the others.
  static constexpr int kEfficiencySteps = 22;
  static constexpr float kMaxMotorRPM = 5500;
  static constexpr float kMotorRPMDrop = 5200;
  // Added by WheelGround for each wheel it finds off the ground, so a bike with both wheels in the
  // air gets 10000 downwards per update.
  static constexpr float kAirborneForce = 5000;
  static constexpr float kFallSpeed = 10;
  static constexpr float kRiderHurtSpeed = 25;
  static constexpr float kForwardExtremumSlip = 2;
  static constexpr float kForwardAsymptoteSlip = 20;

  // Named apart from the car controller's records of the same short names.
  class NewWheel {
   public:
    static constexpr std::string_view kTypeName = "BikeControl.NewWheel";
    eng::Ref<eng::Transform> wheel_transform;
    eng::Ref<eng::Transform> axle_transform;
    bool drive = false;
    bool steer = false;
    bool bake = false;
    bool activate_particles = false;
    float radius = 0.3f;
    static void Reflect(eng::TypeBuilder<NewWheel>& t);
  };

  class WheelSetting {
   public:
    static constexpr std::string_view kTypeName = "BikeControl.WheelSetting";
    float Weight = 1000;
    // Travel to either side of the rest height: with 0.2 the axle model can move through 0.4 in
    // all.
    float Distance = 0.2f;
    static void Reflect(eng::TypeBuilder<WheelSetting>& t);
  };

  class BikeWheels {
    ENG_RECORD(BikeWheels)
   public:
    std::vector<NewWheel> wheel_new;
    WheelSetting setting;
    static void Reflect(eng::TypeBuilder<BikeWheels>& t);
  };

  class BikeSounds {
    ENG_RECORD(BikeSounds)
   public:
    eng::Ref<eng::AudioSource> nitro;
    eng::Ref<eng::AudioSource> switchGear;
    static void Reflect(eng::TypeBuilder<BikeSounds>& t);
  };

  class BikeParticles {
    ENG_RECORD(BikeParticles)
   public:
    eng::TemplateRef brakeParticlePrefab;
    eng::Ref<eng::ParticleSystem> shiftParticle1;
    eng::Ref<eng::ParticleSystem> shiftParticle2;
    static void Reflect(eng::TypeBuilder<BikeParticles>& t);
  };

  class BikeSetting {
    ENG_RECORD(BikeSetting)
   public:
    eng::Ref<eng::Transform> MainBody;
    eng::Ref<eng::Transform> bikeSteer;
    float maxWheelie = 40;
    float speedWheelie = 30;
    // The value slip drifts to when brake and throttle are held together. Grip is stiffness
    // divided by slip, so a larger number makes the rear slide more.
    float slipBrake = 3;
    float springs = 35000;
    float dampers = 4000;
    float bikePower = 120;
    float shiftPower = 150;
    float brakePower = 8000;
    eng::Vector3 shiftCentre{0, -0.6f, 0};
    float maxSteerAngle = 30;
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;
    bool automaticGear = true;
    // Index 0 is reverse, hence the negative ratio; the forward gears run from 1 and their ratios
    // fall from 9 to 2.5.
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;
    static void Reflect(eng::TypeBuilder<BikeSetting>& t);
  };

  // Runtime side of a NewWheel. An entry with an empty collider is skipped by the wheel loops; the
  // models, smoke and audio may be empty too and are tested before use.
  struct WheelComponent {
    eng::Ref<eng::Transform> wheel;
    eng::Ref<eng::Transform> axle;
    eng::Ref<eng::WheelCollider> collider;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::AudioSource> audio;
    // Rest position of the axle model; its y is the middle of the range PlaceAxle clamps to.
    eng::Vector3 startPos;
    // Spin of the wheel model in degrees, wrapped to 0..360 so that it does not lose precision on
    // long rides.
    float rotation = 0;
    float maxSteer = 0;
    bool drive = false;
    float pos_y = 0;
  };

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::Transform> parent_wheels;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Renderer> lod_visible_0;
  bool hit_water = false;
  BikeWheels bikeWheels;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  BikeSetting bikeSetting;
  float idle_angle = -15;
  eng::Quaternion SteerRotation = eng::Quaternion::Identity();
  float MotorRotation = 0;
  float steer = 0;
  bool brake = false;
  // Divides the tyre stiffness, so 1 means full grip and 3 a third of it. It starts at 0, which is
  // why WheelGrip puts a floor under the divisor.
  float slip = 0;
  bool Backward = false;
  float steer2 = 0;
  float accel = 0;
  // Latch that lets nitro burn: cleared once the tank is at 0 and set again above 20, so an empty
  // tank cannot flicker on and off.
  bool shifmotor = false;
  float curTorque = 100;
  float speed = 0;
  std::array<float, kEfficiencySteps> efficiencyTable{
      0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
  float efficiencyTableStep = 250;
  float shiftDelay = 0;
  float Pitch = 0;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0;
  float wantedRPM = 0;
  // Spin angle saved while the wheels roll and put back while they brake, which makes the wheel
  // models look locked.
  float w_rotate = 0;
  eng::Ref<eng::Rigidbody> myRigidbody;
  // True while nitro burns; it has nothing to do with changing gear.
  bool shifting = false;
  float Wheelie = 0;
  eng::Quaternion deltaRotation1 = eng::Quaternion::Identity();
  eng::Quaternion deltaRotation2 = eng::Quaternion::Identity();
  // Order matters: index 1 is treated as the rear wheel, and BothWheelsAirborne looks at the first
  // two entries alone.
  std::vector<WheelComponent> wheels;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  WheelComponent SetWheelComponent(const NewWheel& w);
  void ShiftUp();
  void ShiftDown();
  void AddLODController();
  // The wreck's call: the bike falls free and the controller removes itself.
  void Death();

  float Efficiency() const;
  float GearRatio() const;
  // The shorter way from a to b, degrees, with t clamped to 0..1.
  static float LerpAngle(float a, float b, float t);

  static void Reflect(eng::TypeBuilder<BikeControl>& t);

 private:
  bool Remote() const;
  bool Lod() const;
  bool IsPlayerVehicle() const;
  float Now() const;
  void ConfigureCollider(eng::WheelCollider& collider, float radius) const;
  void AttachSmoke(WheelComponent& entry, const eng::Vector3& at, eng::Transform& parent);
  void UpdateRemote(float dt);
  void UpdateLean(float dt);
  void UpdateBody(float dt);
  void UpdatePhysicsPose();
  void UpdateInputs();
  void UpdateGearbox();
  void UpdateReverse();
  // Adds to both outputs without resetting them, so the caller has to pass them in as zero.
  void UpdateWheels(float dt, float* rpm_sum, int* driven);
  void WheelRevolutions(const WheelComponent& w, float dt, float* rpm_sum) const;
  void WheelBrakes(WheelComponent& w, bool rear, float dt);
  void WheelGrip(const WheelComponent& w, bool rear) const;
  void UpdateNitro(float dt);
  void WheelGround(WheelComponent& w, bool rear, float dt);
  void PlaceAxle(WheelComponent& w, bool grounded) const;
  void WheelEffects(WheelComponent& w, bool rear, float dt) const;
  void UpdateMotor(float rpm_sum, int driven);
  void UpdateDrive();
  float SteerDivisor() const;
  void UpdateSoundsReduced(float dt) const;
  void UpdateSoundsFull(float dt);
  void SetConstraints(uint32_t constraints) const;
  bool BothWheelsAirborne() const;
  void HurtRiders(const eng::Collision& collision) const;
  bool Unridden() const;

  // Mutable because WheelEffects is const; it limits the missing-surface warning to once per bike.
  mutable bool wheel_hit_warned_ = false;
};
