/*
 * Turns one set of driver inputs into torques and steer angles for four wheel colliders, then
 * moves the wheel models to match. Awake caches the rigidbody that ForwardSpeed reads, and Move
 * uses that speed to choose between driving, braking and reversing. Everything is worked out anew
 * in each Move call, so the last torques stay in force until the next one.
 */
#include "vehicles/controllers/car_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

using eng::Mathf::Clamp;

void CarController::Awake() {
  rigid_body_ = GetComponent<eng::Rigidbody>();
}

float CarController::ForwardSpeed() const {
  // Without a rigidbody the car counts as standing still, so a negative pedal always reverses and
  // never brakes.
  if (!rigid_body_) return 0;
  return eng::Vector3::Dot(rigid_body_->velocity(), transform().forward());
}

void CarController::Move(float steering, float accel, bool handbrake) {
  steering = Clamp(steering, -1.0f, 1.0f);
  accel = Clamp(accel, -1.0f, 1.0f);
  const float speed = ForwardSpeed();
  const bool fast = std::fabs(speed) >= top_speed;
  for (int i = 0; i < 4; ++i) {
    eng::WheelCollider* w = wheel_colliders[static_cast<size_t>(i)].Get();
    if (!w) continue;
    if (i < 2) w->steer_angle = steering * maximum_steer_angle;
    float motor = 0, brake = 0;
    if (accel > 0) {
      // The torque is shared by four wheels: full throttle gives 2500 / 4 = 625 each, and nothing
      // from top speed up.
      motor = fast ? 0 : accel * full_torque_over_all_wheels / 4;
    } else if (accel < 0) {
      // Backward pedal: a brake while rolling forward, then reverse.
      if (speed > 0.5f) {
        // Half a backward pedal brakes with 4000 while rolling above 0.5 m/s; below that it drives
        // each wheel with -100.
        brake = -accel * brake_torque;
      } else {
        motor = accel * reverse_torque / 4;
      }
    }
    // Replaces the pedal's brake on the rear pair and does not add to it.
    if (handbrake && i >= 2) brake = max_handbrake_torque;
    w->motor_torque = motor;
    w->brake_torque = brake;
  }
  PlaceWheelModels();
}

void CarController::PlaceWheelModels() {
  for (size_t i = 0; i < 4; ++i) {
    const eng::WheelCollider* w = wheel_colliders[i].Get();
    eng::Object* model = wheel_meshes[i].Get();
    // A missing collider or model skips just that wheel.
    if (!w || !model) continue;
    eng::Vector3 p;
    eng::Quaternion q;
    w->GetWorldPose(&p, &q);
    model->transform().SetPositionAndRotation(p, q);
  }
}

void CarController::Reflect(eng::TypeBuilder<CarController>& t) {
  t.Field("wheel_colliders", &CarController::wheel_colliders);
  t.Field("wheel_meshes", &CarController::wheel_meshes);
  t.Field("maximum_steer_angle", &CarController::maximum_steer_angle);
  t.Field("full_torque_over_all_wheels", &CarController::full_torque_over_all_wheels);
  t.Field("reverse_torque", &CarController::reverse_torque);
  t.Field("brake_torque", &CarController::brake_torque);
  t.Field("max_handbrake_torque", &CarController::max_handbrake_torque);
  t.Field("top_speed", &CarController::top_speed);
}
