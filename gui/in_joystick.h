#pragma once
// The movement stick: a circle whose knob follows the holding finger within a travel radius. Its
// `direction` is the finger's offset over the travel radius, clamped per axis, with a dead zone;
// a floating stick (not `statical`) moves its centre under a finger that begins in it. With a
// twin it hands its direction to the twin and takes the twin's placement. It lays out and tests
// touches in its per-frame update and draws its base and knob in the GUI pass, also while the
// GUI is silenced.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "gui/circle_control.h"
#include "gui/widget.h"

class in_joystick : public eng::Behaviour, public widget::CircleControl {
  ENG_TYPE(in_joystick, eng::Behaviour)

 public:
  static constexpr float kHeldRadius = 1.5f;

  // Fixed centre; when false the centre jumps to where a press begins.
  bool statical = false;
  // Dead zone on the direction's length.
  float min_magnitude = 0.6f;
  // Each axis in -1..1, y downwards on screen.
  eng::Vector2 direction;
  // `radius_min` is the knob travel, `radius_max` the hit radius at rest (1.5 × while held).
  // Knob picture size relative to the base picture.
  float size_diff = 1;
  // Resource path of the base picture.
  std::string tex_joystick_back;

  eng::Vector2 in_side_touch_position;
  // Displacement of the centre from its rest position, screen fractions.
  eng::Vector2 offset_position;
  eng::Vector2 touch_pos;
  float size2 = 0;
  eng::Ref<in_joystick> double_joystick;

  void Update() override;
  void OnGUI() override;
  void OnEnable() override;
  void OnDisable() override;

  // This frame's hit test: the holding touch's offset from the centre, or (0, 0).
  eng::Vector2 IsPressed();
  // The movement input of the player controller: (direction.x, 0, -direction.y).
  eng::Vector3 GetDirection() const { return {direction.x, 0, -direction.y}; }
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }
  // The direction of an offset for a travel radius `r`: clamped per axis, zero in the dead zone.
  static eng::Vector2 DirectionOf(const eng::Vector2& offset, float r, float min_magnitude);

  static void Reflect(eng::TypeBuilder<in_joystick>& t);

 private:
  eng::Vector2 Hold(bool began);
  eng::Vector2 Release();
  void ShareWithTwin();
  void Shown(bool shown);
  widget::Picture back_picture_;
  widget::Picture knob_picture_;
};
