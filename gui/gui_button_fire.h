#pragma once
// The fire button (one on foot, one for vehicle guns): a circle that is held while a finger lies
// in it. A press that began in it widens the circle so the holding finger can drag away to aim,
// and keeps the view still for its first 0.2 s. In double-tap mode a second tap close to the
// first within 0.2 s turns on continuous fire while a finger stays in the circle. It lays out
// and tests touches in its per-frame update and draws nothing itself: its canvas image, moved
// with the holding finger within `radius_min`, is its face.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "gui/circle_control.h"

namespace eng {
struct Touch;
}

class gui_button_fire : public eng::Behaviour, public widget::CircleControl {
  ENG_TYPE(gui_button_fire, eng::Behaviour)

 public:
  static constexpr float kRotateDelay = 0.2f;
  static constexpr float kDoubleTapTime = 0.2f;
  static constexpr float kFirstCheck = 0.3f;
  static constexpr float kShownCheck = 1;
  static constexpr float kHiddenCheck = 0.3f;
  static constexpr float kTapRadius = 1.2f;
  static constexpr float kHeldRadius = 1.5f;
  static constexpr float kSecondTapDistance = 0.2f;

  // `radius_min`: hit radius at rest and knob travel; 1.5 × `radius_max` is the hit radius
  // while held, 1.2 × `radius_max` the tap radius in double-tap mode. At or below `radius_min`
  // the knob stays still. The pictures and tint are declared for the scene data: the button
  // draws nothing in the GUI pass.

  // The holding touch ended inside this frame.
  bool pressed_end = false;
  bool double_pressed = false;
  bool double_pressed_freeze = false;
  // The press has lasted more than 0.2 s, or nothing holds the button: the view may turn.
  bool can_rotate = false;
  eng::Vector2 old_touch;
  float double_pres_timer = 0;
  float can_rotate_timer = 0;
  // The button accepts touches (its readiness check).
  bool can_pressed = false;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // This frame's hit test: the holding touch's offset from the centre, or (0, 0).
  eng::Vector2 IsPressed();
  // The readiness check, a delayed call that schedules itself again.
  void CheckPressed();

  static void Reflect(eng::TypeBuilder<gui_button_fire>& t);

 private:
  void MoveKnob(const eng::Vector2& t);
  void DoubleTapTimer(float dt);
  eng::Vector2 DoubleTap(const eng::Touch& touch, const eng::Vector2& at);
  eng::Vector2 Hold(const eng::Touch& touch, const eng::Vector2& at);
  eng::Vector2 Release();
};
