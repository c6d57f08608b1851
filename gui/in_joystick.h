#pragma once
// The on-screen movement stick: the offset of the touch held on it, divided by its radius.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class in_joystick : public eng::Behaviour {
  ENG_TYPE(in_joystick, eng::Behaviour)

 public:
  // Centre in screen fractions, y from the top.
  eng::Vector2 position{0.15f, 0.75f};
  // Radius as a fraction of the screen height.
  float radius = 0.12f;
  // Offsets shorter than this (in radii) read as zero.
  float min_magnitude = 0.1f;
  // Stick offset per axis in -1..1, y downward; others may set it to zero.
  eng::Vector2 direction;
  // Last touch position inside the radius (pixels, y from the top).
  eng::Vector2 in_side_touch_position{-10000, -10000};

  // (direction.x, 0, -direction.y).
  eng::Vector3 GetDirection() const { return {direction.x, 0, -direction.y}; }

  void LateUpdate() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<in_joystick>& t);

 private:
  float RadiusPixels() const;
  int finger_ = -1;
};
