#pragma once
// Connects a template driven by the plain wheel-collider car (`CarController`) to the vehicle:
// every physics step it copies the vehicle's driving inputs when it may (`controlable`) and
// hands steering, acceleration and handbrake to the car's move step.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class CarController;
class sc_vehicle;

class CarInput : public eng::Behaviour {
  ENG_TYPE(CarInput, eng::Behaviour)

 public:
  eng::Ref<CarController> car;
  float Steer = 0;
  float Accell = 0;
  bool Handbrake = false;
  bool controlable = true;

  void Awake() override;
  void FixedUpdate() override;

  virtual void GetInput();
  virtual void ApplyInput();
  // Standing still with the roof down; nothing calls these.
  bool IsUpsideDown() const;
  void ResetRoll();

  static void Reflect(eng::TypeBuilder<CarInput>& t);

 private:
  eng::Ref<sc_vehicle> vehicle_;
};
