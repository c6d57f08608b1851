/*
 * Turns touches into a movement direction once per frame. Update places the centre in pixels,
 * tests the touches against it and derives direction and knob from the offset that comes back.
 * Hold and Release change the displacement and the hit radius, which take effect in the next
 * frame's test. OnGUI draws from the state that Update left.
 */
#include "gui/in_joystick.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "gui/widget.h"
#include "gui/widget_fields.h"

namespace {

eng::Vector2 ScreenSize() {
  return {static_cast<float>(widget::ScreenWidth()), static_cast<float>(widget::ScreenHeight())};
}

eng::Vector2 LocalXY(const eng::Transform& t) {
  const eng::Vector3 p = t.local_position();
  return {p.x, p.y};
}

// A square of side `side` centred on `centre`.
eng::Rect Square(const eng::Vector2& centre, float side) {
  return eng::Rect(centre.x - side / 2, centre.y - side / 2, side, side);
}

}  // namespace

eng::Vector2 in_joystick::DirectionOf(const eng::Vector2& offset, float r, float min_magnitude) {
  // Before the first layout the travel radius is 0: no direction rather than a division by 0.
  if (!(r > 0)) return {};
  // With r = 50 the offset (30, -80) gives (0.6, -1), about 1.17 long, so a direction may exceed
  // length 1. With a dead zone of 0.6 the offset (20, 20) gives (0.4, 0.4), about 0.57 long, and
  // counts as zero.
  const eng::Vector2 d(std::clamp(offset.x / r, -1.0f, 1.0f),
                       std::clamp(offset.y / r, -1.0f, 1.0f));
  return min_magnitude >= d.Magnitude() ? eng::Vector2() : d;
}

void in_joystick::Update() {
  position1 = (LocalXY(transform()) - offset_position) * ScreenSize();
  touch_position = IsPressed();
  const float r = radius_min * scale;
  // The knob is held inside a circle, while the direction below is taken from the unclamped offset
  // and limited per axis.
  joystick_position = eng::Vector2::ClampMagnitude(touch_position, r);
  direction = DirectionOf(touch_position, r, min_magnitude);
  PlaceKnob(transform());
  size2 = size1 * size_diff;
  if (double_joystick) ShareWithTwin();
}

// Runs last in Update, so the twin gets this frame's direction; the placement taken from it serves
// the next frame.
void in_joystick::ShareWithTwin() {
  in_joystick& twin = *double_joystick;
  twin.direction = direction;
  twin.in_side_touch_position = in_side_touch_position;
  transform().set_local_position(twin.transform().local_position());
  statical = twin.statical;
  radius_max = twin.radius_max;
}

eng::Vector2 in_joystick::IsPressed() {
  // Neither Hold nor Release runs while silenced: `pressed`, the radius and the displacement keep
  // their last values.
  if (widget::Silenced()) return {};
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    touch_pos = widget::ScreenPoint(touch);
    // The first touch inside the circle wins, whatever its phase, so a finger sliding in takes the
    // stick too.
    if (eng::Vector2::Distance(position1, touch_pos) > radius * scale) continue;
    return Hold(touch.phase == eng::TouchPhase::Began);
  }
  return Release();
}

eng::Vector2 in_joystick::Hold(bool began) {
  in_side_touch_position = touch_pos;
  if (began && !statical) {
    // The centre goes under the finger from the next frame on.
    offset_position = (LocalXY(transform()) * ScreenSize() - touch_pos) / ScreenSize();
  }
  pressed = true;
  radius = kHeldRadius * radius_max;
  return touch_pos - position1;
}

eng::Vector2 in_joystick::Release() {
  // The first frame after release keeps the centre; the next returns it to rest.
  if (!pressed) offset_position = {};
  pressed = false;
  radius = radius_max;
  return {};
}

void in_joystick::OnGUI() {
  eng::GUI::depth = depth;
  const eng::Color& tint = pressed ? pressedColor : normalColor;
  eng::GUI::color = eng::Color(tint.r, tint.g, tint.b, alpha);
  if (const eng::GuiTexture* back = back_picture_.Get(tex_joystick_back)) {
    eng::GUI::DrawTexture(Square(position1, size1), back);
  }
  if (const eng::GuiTexture* knob = knob_picture_.Get(tex_joystick)) {
    eng::GUI::DrawTexture(Square(position2, size2), knob);
  }
}

void in_joystick::OnEnable() {
  Shown(true);
}

void in_joystick::OnDisable() {
  Shown(false);
}

void in_joystick::Shown(bool shown) {
  // Update does not run on a disabled stick, so without this GetDirection would go on reporting
  // the last push.
  direction = {};
  ShowImage(shown);
}

void in_joystick::Reflect(eng::TypeBuilder<in_joystick>& t) {
  t.Field("statical", &in_joystick::statical);
  t.Field("min_magnitude", &in_joystick::min_magnitude);
  widget::ReflectCircleControl(t);
  t.Field("size_diff", &in_joystick::size_diff);
  t.Field("tex_joystick_back", &in_joystick::tex_joystick_back);
  t.Field("double_joystick", &in_joystick::double_joystick);
}
