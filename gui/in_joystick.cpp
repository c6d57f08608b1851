#include "gui/in_joystick.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "gui/gui_touch.h"

float in_joystick::RadiusPixels() const {
  return std::max(1.0f, radius * static_cast<float>(eng::Screen::height()));
}

void in_joystick::LateUpdate() {
  if (gui_touch::Silenced()) return;
  const eng::Vector2 centre = gui_touch::FractionToPixels(position);
  const float r = RadiusPixels();
  eng::Touch touch;
  if (finger_ >= 0 && (!gui_touch::FindFinger(finger_, &touch) || gui_touch::Ends(touch))) {
    finger_ = -1;
  }
  if (finger_ < 0) {
    for (int i = 0; i < eng::Input::touch_count(); ++i) {
      const eng::Touch t = eng::Input::GetTouch(i);
      if (t.phase != eng::TouchPhase::Began) continue;
      if ((gui_touch::FromTop(t) - centre).Magnitude() <= r) {
        finger_ = t.finger_id;
        touch = t;
        break;
      }
    }
  }
  if (finger_ < 0) {
    direction = {};
    return;
  }
  const eng::Vector2 at = gui_touch::FromTop(touch);
  const eng::Vector2 offset = (at - centre) / r;
  if ((at - centre).Magnitude() <= r) in_side_touch_position = at;
  if (offset.Magnitude() < min_magnitude) {
    direction = {};
    return;
  }
  direction = {std::clamp(offset.x, -1.0f, 1.0f), std::clamp(offset.y, -1.0f, 1.0f)};
}

void in_joystick::OnDisable() {
  finger_ = -1;
  direction = {};
}

void in_joystick::Reflect(eng::TypeBuilder<in_joystick>& t) {
  t.Field("position", &in_joystick::position);
  t.Field("radius", &in_joystick::radius);
  t.Field("min_magnitude", &in_joystick::min_magnitude);
}
