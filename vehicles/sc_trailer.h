#pragma once
// A trailer's working wheels. At start it gives every visual wheel a wheel collider from one
// shared setting; every frame it spins and lifts the visual wheels, takes the brake of the
// vehicle it belongs to (the root of its hierarchy) for its dust and skid effects, and lowers
// the centre of mass as it gets under way. The trailer's body hangs on that vehicle by a joint.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
struct WheelHit;
}  // namespace eng

class HitGround;
class WorldAssets;
class sc_vehicle;

class sc_trailer : public eng::Behaviour {
  ENG_TYPE(sc_trailer, eng::Behaviour)

 public:
  // Speed is |velocity| × this (the car controller's unit).
  static constexpr float kSpeedScale = 2.7f;
  // At or below this speed the centre of mass rises by kSlowLift.
  static constexpr float kSlowSpeed = 5;
  static constexpr float kSlowLift = 0.5f;
  // A turning wheel's nudge that keeps the wheel colliders awake while the vehicle drives.
  static constexpr float kIdleTorque = 0.00001f;

  class NewWheel {
   public:
    static constexpr std::string_view kTypeName = "sc_trailer.NewWheel";

   public:
    eng::Ref<eng::Transform> wheel_transform;
    // This wheel shows braking and skidding dust and sound.
    bool bake = false;
    // Own radius; 0 uses the setting's.
    float radius = 0;
    eng::Ref<eng::WheelCollider> wheel_collider;
    // Rest local position and height of the created wheel object.
    eng::Vector3 startPos;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::AudioSource> audio;
    float pos_y = 0;
    // Visual spin angle, degrees.
    float rotation = 0;
    static void Reflect(eng::TypeBuilder<NewWheel>& t);
  };

  class WheelSetting {
   public:
    static constexpr std::string_view kTypeName = "sc_trailer.WheelSetting";

   public:
    float Radius = 0.4f;
    float Weight = 1000;
    float Distance = 0.2f;
    float springs = 25000;
    float dampers = 1500;
    float stiffness = 2;
    static void Reflect(eng::TypeBuilder<WheelSetting>& t);
  };

  class CarWheels {
   public:
    static constexpr std::string_view kTypeName = "sc_trailer.CarWheels";

   public:
    std::vector<NewWheel> wheel_new;
    WheelSetting setting;
    bool bake_particles = false;
    eng::TemplateRef brakeParticlePerfab;
    static void Reflect(eng::TypeBuilder<CarWheels>& t);
  };

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  CarWheels wheels;
  eng::Ref<eng::Transform> parent_wheels;
  eng::Ref<eng::Transform> centr_mass;
  eng::Ref<eng::Rigidbody> rigid_body;
  float speed = 0;
  bool brake = false;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_trailer>& t);

 private:
  void CreateWheel(NewWheel& wheel);
  void CreateDust(NewWheel& wheel, eng::Transform& parent);
  void ConfigureCollider(eng::WheelCollider& collider, float own_radius) const;
  void MoveCentreOfMass(float dt);
  void UpdateWheel(NewWheel& wheel, float dt);
  void Spin(NewWheel& wheel, float dt);
  void UpdateDust(NewWheel& wheel, const eng::WheelHit& hit, float dt);
  void Lift(NewWheel& wheel, const eng::WheelHit* hit);
  const HitGround* Ground(const eng::WheelHit& hit) const;
};
