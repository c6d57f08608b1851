#pragma once
// What the fire button and the stick share: a circle around a centre whose knob follows the
// holding finger, its scene fields (radii in units of the circle scale (W + H) div 10, pictures,
// tint, the knob's canvas image) and its state of this frame in screen pixels.
#include <string>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace widget {

struct CircleControl {
  float radius_min = 1;
  float radius_max = 3;
  float alpha = 1;
  int depth = 0;
  // Resource path of the knob picture.
  std::string tex_joystick;
  eng::Color normalColor{1, 1, 1, 1};
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  // The knob's canvas image, moved to the knob centre each frame.
  eng::Ref<eng::RectTransform> image;

  eng::Vector2 position1;  // centre
  eng::Vector2 position2;  // knob centre
  eng::Vector2 touch_position;
  eng::Vector2 joystick_position;
  float size1 = 0;
  // Current hit radius, in units of `scale`.
  float radius = 0;
  float scale = 0;
  bool pressed = false;

  // Knob centre, picture size and circle scale of this frame, and the canvas image moved there.
  void PlaceKnob(const eng::Transform& transform);
  // Shows or hides the canvas image with the control.
  void ShowImage(bool shown);
};

}  // namespace widget
