/*
 * Awake finds the car and the vehicle on the same object; afterwards each physics step refreshes
 * the three input fields and passes them on. The fields keep their values between steps, so
 * clearing `controlable` holds the last inputs instead of releasing them.
 */
#include "vehicles/car_input.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/controllers/car_controller.h"
#include "vehicles/sc_vehicle.h"

void CarInput::Awake() {
  if (!car) car = GetComponent<CarController>();
  vehicle_ = GetComponent<sc_vehicle>();
}

void CarInput::FixedUpdate() {
  if (controlable) GetInput();
  ApplyInput();
}

void CarInput::GetInput() {
  if (!vehicle_) return;
  Steer = vehicle_->steer;
  Accell = vehicle_->throttle;
  Handbrake = vehicle_->brake;
}

void CarInput::ApplyInput() {
  if (car) car->Move(Steer, Accell, Handbrake);
}

bool CarInput::IsUpsideDown() const {
  const auto* body = GetComponent<eng::Rigidbody>();
  // The speed is compared squared: 0.01 means slower than 0.1.
  return body && body->velocity().SqrMagnitude() < 0.01f && transform().up().y < 0;
}

void CarInput::ResetRoll() {
  eng::Vector3 e = transform().euler_angles();
  e.z = 0;
  transform().set_euler_angles(e);
}

void CarInput::Reflect(eng::TypeBuilder<CarInput>& t) {
  t.Field("car", &CarInput::car);
  t.Field("Steer", &CarInput::Steer);
  t.Field("Accell", &CarInput::Accell);
  t.Field("Handbrake", &CarInput::Handbrake);
  t.Field("controlable", &CarInput::controlable);
}
