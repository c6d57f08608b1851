#include "gui/gui_button_fire.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "gui/gui_touch.h"

bool gui_button_fire::Inside(const eng::Vector2& at) const {
  const float r = std::max(1.0f, radius * static_cast<float>(eng::Screen::height()));
  return (at - gui_touch::FractionToPixels(position)).Magnitude() <= r;
}

void gui_button_fire::Track(const eng::Vector2& at) {
  const float r = std::max(1.0f, radius * static_cast<float>(eng::Screen::height()));
  second_tap_ = since_tap_ <= kDoubleTapTime && (at - last_tap_).Magnitude() <= r;
  last_tap_ = at;
  since_tap_ = 0;
  held_time_ = 0;
}

void gui_button_fire::LateUpdate() {
  if (gui_touch::Silenced()) return;
  const float dt = runtime().time().delta_time();
  since_tap_ += dt;
  pressed_end = false;
  eng::Touch touch;
  if (finger_ >= 0) {
    if (!gui_touch::FindFinger(finger_, &touch) || gui_touch::Ends(touch)) {
      finger_ = -1;
      pressed = false;
      pressed_end = true;
    } else {
      held_time_ += dt;
    }
  }
  if (finger_ < 0) {
    for (int i = 0; i < eng::Input::touch_count(); ++i) {
      const eng::Touch t = eng::Input::GetTouch(i);
      if (t.phase == eng::TouchPhase::Began && Inside(gui_touch::FromTop(t))) {
        finger_ = t.finger_id;
        Track(gui_touch::FromTop(t));
        break;
      }
    }
  }
  if (finger_ >= 0) pressed = !double_pressed || second_tap_;
  can_rotate = finger_ < 0 || held_time_ >= kRotateDelay;
}

void gui_button_fire::OnEnable() {
  pressed = false;
}

void gui_button_fire::OnDisable() {
  pressed = false;
  finger_ = -1;
  can_rotate = true;
}

void gui_button_fire::Reflect(eng::TypeBuilder<gui_button_fire>& t) {
  t.Field("position", &gui_button_fire::position);
  t.Field("radius", &gui_button_fire::radius);
  t.Field("double_pressed", &gui_button_fire::double_pressed);
}
