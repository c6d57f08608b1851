#pragma once
// A plain wheel-collider car for templates driven through `CarInput`: one move step a physics
// step turns steering, acceleration and the handbrake into steer angles, motor and brake
// torque on four wheel colliders, and the wheel models follow their colliders.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

class CarController : public eng::Behaviour {
  ENG_TYPE(CarController, eng::Behaviour)

 public:
  // Front left, front right, rear left, rear right.
  std::array<eng::Ref<eng::WheelCollider>, 4> wheel_colliders;
  std::array<eng::Ref<eng::Object>, 4> wheel_meshes;
  float maximum_steer_angle = 30;
  float full_torque_over_all_wheels = 2500;
  float reverse_torque = 800;
  float brake_torque = 8000;
  float max_handbrake_torque = 20000;
  float top_speed = 40;  // m/s

  void Awake() override;
  // Steering and acceleration −1..1 (negative acceleration brakes, then reverses).
  void Move(float steering, float accel, bool handbrake);
  float ForwardSpeed() const;

  static void Reflect(eng::TypeBuilder<CarController>& t);

 private:
  void PlaceWheelModels();
  eng::Ref<eng::Rigidbody> rigid_body_;
};
