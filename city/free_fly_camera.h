#pragma once
// A camera flown with WASD (Q/E down/up, shift faster) and turned with the mouse while the
// right button is held.
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

class FreeFlyCamera : public eng::Behaviour {
  ENG_TYPE(FreeFlyCamera, eng::Behaviour)

 public:
  float speed = 20;       // metres per second
  float fast_factor = 4;  // while shift is held
  float look_speed = 3;   // degrees per mouse axis unit

  static void Reflect(eng::TypeBuilder<FreeFlyCamera>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float pitch_ = 0;
  float yaw_ = 0;
};
