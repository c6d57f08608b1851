/*
 * Follows the finger on a round button and turns it into press flags and a knob offset. Update
 * finds the centre in pixels, IsPressed picks the first touch within reach, and the offset it
 * returns moves the knob. Hold, DoubleTap and Release make the state changes; in double-tap mode
 * DoubleTapTimer sets `pressed` after them, so it has to run after IsPressed. CheckPressed repeats
 * on its own schedule and decides whether touches count.
 */
#include "gui/gui_button_fire.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/input/input.h"
#include "gui/widget.h"
#include "gui/widget_fields.h"

void gui_button_fire::Start() {
  double_pressed = runtime().settings().GetInt("double_click") == 1;
  Invoke("CheckPressed", kFirstCheck);
}

void gui_button_fire::CheckPressed() {
  const bool shown = object().active_in_hierarchy();
  // A hidden button is checked again after 0.3 s and a shown one after 1 s, so a return is noticed
  // sooner than a hiding.
  Invoke("CheckPressed", shown ? kShownCheck : kHiddenCheck);
  can_pressed = shown;
}

void gui_button_fire::Update() {
  const eng::Vector3 local = transform().local_position();
  position1 = {local.x * static_cast<float>(widget::ScreenWidth()),
               local.y * static_cast<float>(widget::ScreenHeight())};
  touch_position = IsPressed();
  MoveKnob(touch_position);
  PlaceKnob(transform());
  if (double_pressed) DoubleTapTimer(runtime().time().delta_time());
}

void gui_button_fire::MoveKnob(const eng::Vector2& t) {
  if (!(radius_max > radius_min)) {
    radius_max = radius_min;
    return;
  }
  joystick_position = eng::Vector2::ClampMagnitude(t, radius_min * scale);
}

void gui_button_fire::DoubleTapTimer(float dt) {
  double_pres_timer += dt;
  if (double_pres_timer > kDoubleTapTime) {
    double_pres_timer = 0;
    old_touch = {};
  }
  pressed = double_pressed_freeze;
}

eng::Vector2 gui_button_fire::IsPressed() {
  if (widget::Silenced()) return {};
  if (!can_pressed) return Release();
  // `radius` is what the last frame left: with `radius_min` 40 and `radius_max` 60 a new press
  // must land within 40 × `scale`, while a held finger may move out to 90 × `scale`.
  const float reach = double_pressed ? radius_max * scale * kTapRadius : radius * scale;
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    const eng::Vector2 at = widget::ScreenPoint(touch);
    if (eng::Vector2::Distance(position1, at) > reach) continue;
    return double_pressed ? DoubleTap(touch, at) : Hold(touch, at);
  }
  return Release();
}

eng::Vector2 gui_button_fire::DoubleTap(const eng::Touch& touch, const eng::Vector2& at) {
  if (touch.phase == eng::TouchPhase::Began) {
    // A zero `old_touch` means no earlier tap, so the length test keeps a first tap near the
    // screen's origin from counting as a second.
    const bool second = old_touch.SqrMagnitude() >= 1e-10f &&
                        eng::Vector2::Distance(old_touch, at) < scale * kSecondTapDistance;
    if (second) double_pressed_freeze = true;
    old_touch = at;
    double_pres_timer = 0;
  }
  return at - position1;
}

eng::Vector2 gui_button_fire::Hold(const eng::Touch& touch, const eng::Vector2& at) {
  if (touch.phase == eng::TouchPhase::Began) {
    can_rotate = false;
    can_rotate_timer = 0;
  }
  // Only a touch that begins inside restarts the delay; a finger sliding in keeps the `can_rotate`
  // that Release turned on.
  if (!can_rotate) {
    can_rotate_timer += runtime().time().delta_time();
    if (can_rotate_timer > kRotateDelay) {
      can_rotate = true;
      can_rotate_timer = 0;
    }
  }
  pressed = true;
  if (touch.phase == eng::TouchPhase::Ended) pressed_end = true;
  radius = kHeldRadius * radius_max;
  return at - position1;
}

eng::Vector2 gui_button_fire::Release() {
  pressed = false;
  pressed_end = false;
  double_pressed_freeze = false;
  can_rotate = true;
  radius = radius_min;
  return {};
}

void gui_button_fire::OnEnable() {
  pressed = false;
  ShowImage(true);
}

void gui_button_fire::OnDisable() {
  pressed = false;
  ShowImage(false);
}

void gui_button_fire::Reflect(eng::TypeBuilder<gui_button_fire>& t) {
  widget::ReflectCircleControl(t);
  t.Field("double_pressed", &gui_button_fire::double_pressed);
  t.Method("CheckPressed", &gui_button_fire::CheckPressed);
}
