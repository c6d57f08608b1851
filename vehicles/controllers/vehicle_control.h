/*
 * Holds the car's scene settings, its running state and the steps that Update calls. The nested
 * records with a Reflect method are filled from scene data, while WheelComponent is built at run
 * time from a NewWheel and the shared settings. Start reads the suspension, mass and radius values
 * once, so later changes to them don't reach the colliders; power, gear and grip settings are read
 * every frame.
 */
#pragma once
// The physics controller of a car: wheel colliders built at start, engine revolutions, an
// automatic or manual gearbox, torque from a revolution-dependent efficiency table, brakes,
// speed-dependent steering, tyre slip, nitro, wheel smoke and tyre and engine sounds. Speeds
// here are the body's speed in m/s times kSpeedScale.
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Renderer;
class Rigidbody;
class WheelCollider;
class network_view;
}  // namespace eng
class WorldAssets;
class sc_vehicle;

class VehicleControl : public eng::Behaviour {
  ENG_TYPE(VehicleControl, eng::Behaviour)

 public:
  static constexpr float kSpeedScale = 2.7f;
  // The table size, also used by Efficiency to limit its index; with a step of 250 the 22 entries
  // cover 0 up to 5500.
  static constexpr int kEfficiencySteps = 22;
  static constexpr float kMaxMotorRPM = 5500;
  // Lower than kMaxMotorRPM so that the motor falls back at the limit instead of sticking to it.
  static constexpr float kMotorRPMDrop = 5200;

  // Describes one wheel in the scene. SetWheelComponent copies it at start, so later edits have no
  // effect on a running car.
  class NewWheel {
    ENG_RECORD(NewWheel)
   public:
    eng::Ref<eng::Object> wheel_transform;
    bool drive = false;
    bool steer = false;
    // Marks a wheel that takes brake torque; the others keep rolling when the car brakes.
    bool bake = false;
    bool activate_particles = false;
    float radius = 0;
    static void Reflect(eng::TypeBuilder<NewWheel>& t);
  };

  class WheelSetting {
    ENG_RECORD(WheelSetting)
   public:
    float Radius = 0.4f;
    float Weight = 1000;
    float Distance = 0.2f;
    // Mirrors the steering input.
    bool reverce = false;
    static void Reflect(eng::TypeBuilder<WheelSetting>& t);
  };

  class CarWheels {
    ENG_RECORD(CarWheels)
   public:
    std::vector<NewWheel> wheel_new;
    WheelSetting setting;
    static void Reflect(eng::TypeBuilder<CarWheels>& t);
  };

  class CarSounds {
    ENG_RECORD(CarSounds)
   public:
    eng::Ref<eng::AudioSource> nitro;
    eng::Ref<eng::AudioSource> switchGear;
    static void Reflect(eng::TypeBuilder<CarSounds>& t);
  };

  class CarParticles {
    ENG_RECORD(CarParticles)
   public:
    bool bake_particles = false;
    eng::TemplateRef brakeParticlePerfab;
    eng::Ref<eng::ParticleSystem> shiftParticle1;
    eng::Ref<eng::ParticleSystem> shiftParticle2;
    static void Reflect(eng::TypeBuilder<CarParticles>& t);
  };

  // Tuning values of the car. Its speeds use the scaled unit, so a forward limit of 220 is about
  // 81 m/s.
  class CarSetting {
    ENG_RECORD(CarSetting)
   public:
    eng::Ref<eng::Object> carSteer;
    float springs = 25000;
    float dampers = 1500;
    float carPower = 120;
    // Replaces carPower while nitro burns.
    float shiftPower = 150;
    float brakePower = 8000;
    eng::Vector3 shiftCentre{0, -0.8f, 0};
    float maxSteerAngle = 25;
    float shiftDownRPM = 1500;
    float shiftUpRPM = 2500;
    float idleRPM = 500;
    float stiffness = 2;
    float drift_stiffness = 1;
    bool automaticGear = true;
    // Index 0 is reverse and must be negative, since its sign turns the torque backward; times -10
    // it also gives the speed below which Update turns the throttle sign. Forward gears start at
    // index 1.
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;
    static void Reflect(eng::TypeBuilder<CarSetting>& t);
  };

  // Running state of one wheel, pairing the visible model with its collider. The collider drives
  // the physics, and the model is moved to match it.
  struct WheelComponent {
    eng::Ref<eng::Object> wheel;
    eng::Ref<eng::WheelCollider> collider;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::AudioSource> audio;
    eng::Vector3 startPos;
    float rotation = 0;
    // Smoothed steering angle in degrees; rotation is the rolling angle.
    float rotation2 = 0;
    float maxSteer = 0;
    bool drive = false;
    bool steer = false;
    bool bake = false;
    float pos_y = 0;
    float radius = 0;
  };

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  // Parent for the created colliders and smoke; when null, the car itself is used.
  eng::Ref<eng::Object> parent_wheels;
  eng::Ref<eng::Renderer> lod_visible_0;
  eng::Ref<eng::network_view> network_view;
  bool activeControl = false;
  CarWheels carWheels;
  CarSounds carSounds;
  CarParticles carParticles;
  CarSetting carSetting;
  float steer = 0;
  float accel = 0;
  float engine_pitch = 1;
  bool brake = false;
  // Nitro latch: starts off, so the first burn needs more than 20 in the tank.
  bool shifmotor = false;
  float curTorque = 100;
  float speed = 0;
  // Below zero so that the first frame can't look like a sudden stop.
  float lastSpeed = -10;
  std::array<float, kEfficiencySteps> efficiencyTable{
      0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
  float efficiencyTableStep = 250;
  float Pitch = 0;
  // A point in time, not a length: shifts are refused until Now() reaches it.
  float shiftDelay = 0;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0;
  // Set near standstill and cleared outside gear 0; while set, Update turns the throttle sign.
  bool Backward = false;
  float wantedRPM = 0;
  // Sliding from driving and braking, while slip2 is the part from collisions. Their sum divides
  // the tyre stiffness.
  float slip = 0;
  float slip2 = 0;
  eng::Vector3 steerCurAngle;
  eng::Ref<eng::Rigidbody> myRigidbody;
  std::vector<WheelComponent> wheels;
  // Set by trigger contact with the water tag; picks the water entry for tyre effects.
  bool hit_water = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  WheelComponent SetWheelComponent(const NewWheel& w);
  void ShiftUp();
  void ShiftDown();
  void AddLODController();

  // Torque factor of the efficiency table at the current revolutions.
  float Efficiency() const;
  // The gear ratio of `currentGear`; 0 when the gear table has no such entry.
  float GearRatio() const;

  static void Reflect(eng::TypeBuilder<VehicleControl>& t);

 private:
  bool IsPlayerVehicle() const;
  void UpdateLod();
  void UpdateRemote(float dt);
  void UpdateInputs();
  void UpdateGearbox();
  void UpdateNitro(float dt);
  void UpdateWheelsGrip(float dt, float* rpm_sum, int* driven);
  void UpdateWheelVisual(WheelComponent& w, float dt, float wheel_rpm) const;
  void UpdateWheelGrounding(WheelComponent& w) const;
  void UpdateWheelEffects(WheelComponent& w, float dt) const;
  void UpdateMotor(float rpm_sum, int driven);
  void UpdateDrive(float dt);
  void UpdateSoundsReduced(float dt) const;
  void UpdateSoundsFull(float dt);
  void ConfigureCollider(eng::WheelCollider& collider, float own_radius) const;
  bool Remote() const;
  bool Lod() const;
  float Now() const;

  // Limits the warning to once per car; mutable because UpdateWheelEffects is const.
  mutable bool wheel_hit_warned_ = false;
};
