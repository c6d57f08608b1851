#pragma once
// The flight model of a helicopter, beside its sc_vehicle: throttle tilts it and drives it
// forward or back, steer turns it, height is the altitude it climbs toward. It spins the rotors
// and the engine sound up and down with the engine state, burns fuel, breaks its rotor on
// scenery and loses control when badly damaged. Other copies only spin their rotors.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
struct Quaternion;
class Rigidbody;
class Transform;
class network_view;
}  // namespace eng
class WorldAssets;
class sc_trigger;
class sc_vehicle;

class sc_helicopter : public eng::Behaviour {
  ENG_TYPE(sc_helicopter, eng::Behaviour)

 public:
  static constexpr float kRotorFull = 2000;
  static constexpr float kRotorRate = 100;
  static constexpr float kPitchRate = 0.1f;
  static constexpr float kClimbCeiling = 100;
  static constexpr float kFuelTick = 0.5f;
  static constexpr float kLossOfControlHealth = 10;
  static constexpr float kDestroySeconds = 10;
  static constexpr float kCrashSpeed = 20;
  static constexpr int kCrashDamagePerSpeed = 100;
  static constexpr float kRotorStrikeShare = 0.7f;
  static constexpr float kLossSteer = 5;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<sc_trigger> script_rotor_trigger;
  eng::Ref<eng::Transform> rotor1;
  eng::Ref<eng::Transform> rotor2;
  eng::Ref<eng::Transform> rotor_back;
  eng::Ref<eng::Transform> rotor_normal;
  eng::Ref<eng::Transform> rotor_damage;
  eng::Ref<eng::Transform> rotor_normal2;
  eng::Ref<eng::Transform> rotor_damage2;
  eng::Ref<eng::Transform> back_collider;
  float speed = 10;
  float rotation_speed = 10;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Rigidbody> rigid_body;
  bool rotor_dam = false;
  bool controll_loss = false;
  float steer_temp = 0;
  float throttle_temp = 0;
  float throttle_height_temp = 0;
  float rotor_rotate = 0;
  float throttle_loss = 0;
  float gas_timer = 0;
  eng::Vector3 direction;
  eng::Vector3 direction_temp;
  eng::Vector3 direction_forward;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  void ControllLess();
  void RotorDamage();
  void Damage();

  // The climb input the smoothed value tends to at world height `y` for altitude `height`.
  static float ClimbInput(float height, float y);

  static void Reflect(eng::TypeBuilder<sc_helicopter>& t);

 private:
  void UpdateOwner(float dt);
  void Fly(float dt);
  void Steer(float dt);
  void Tilt(float dt);
  void CheckRotorStrike();
  void BurnFuel(float dt);
  void RunEngine(float dt);
  void SpinRotors(float rate, float dt) const;
  void MoveEnginePitch(float target, float dt) const;
  bool PilotDead() const;
  void SetRotation(const eng::Quaternion& q);
};
