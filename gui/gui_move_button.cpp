/*
 * Lets a finger drag a control. LateUpdate finds the handle's rectangle, looks for a touch in it,
 * lets Grab decide whether that touch holds the control, and moves the control if so. OnGUI draws
 * the pictures at the rectangle found there. `can_pressed` carries the grab from frame to frame,
 * while `pressed` and `down_pressed` are worked out afresh.
 */
#include "gui/gui_move_button.h"

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui.h"

namespace {

eng::Vector2 ScreenSize() {
  return {static_cast<float>(widget::ScreenWidth()), static_cast<float>(widget::ScreenHeight())};
}

}  // namespace

void gui_move_button::Awake() {
  // References set beforehand are kept. OnCanvas needs both, so a lone RectTransform still moves
  // by local position.
  if (!image) image = GetComponent<eng::UiImage>();
  if (!rect_transform) rect_transform = GetComponent<eng::RectTransform>();
}

void gui_move_button::LateUpdate() {
  if (widget::Silenced()) return;
  pressed = false;
  down_pressed = false;
  rect = HandleRect();
  // Grab must run before the sum, since it sets the offset on the first touch. A point at 100
  // grabbed at 110 stores -10; a finger at 150 then puts it at 140.
  if (Grab(widget::FirstTouchIn(rect, &touch_pos))) MoveTo(touch_pos + touch_offset_pos);
}

eng::Rect gui_move_button::HandleRect() const {
  const float k = widget::LayoutScale() * scale;
  if (const eng::RectTransform* element = rect_transform.Get()) {
    return widget::CanvasRect(*element, 0.002f * k);
  }
  const eng::Vector3 p = transform().local_position(), s = transform().local_scale();
  const eng::Vector2 size(s.x * k, s.y * k);
  // The local position is the handle's centre: 0.5 of a screen 1000 wide with a handle 100 wide
  // starts at 450.
  return eng::Rect(eng::Vector2(p.x, p.y) * ScreenSize() - size * 0.5f, size);
}

bool gui_move_button::Grab(const widget::Hit& hit) {
  if (!hit.inside) {
    // Sliding off ends the grab, so coming back without lifting doesn't resume it.
    can_pressed = false;
    return false;
  }
  if (hit.began()) {
    touch_offset_pos = ControlPoint() - hit.position;
    down_pressed = true;
    can_pressed = true;
  } else if (!can_pressed) {
    // A finger that landed elsewhere and slid onto the handle doesn't take it.
    return false;
  }
  pressed = true;
  return true;
}

eng::Vector2 gui_move_button::ControlPoint() const {
  // Must use the same point and units as MoveTo, or the control would jump when grabbed.
  if (OnCanvas()) return widget::AnchorPoint(*rect_transform);
  const eng::Vector3 p = transform().local_position();
  return eng::Vector2(p.x, p.y) * ScreenSize();
}

void gui_move_button::MoveTo(const eng::Vector2& point) {
  if (OnCanvas()) return widget::SetAnchorPoint(*rect_transform, point);
  const eng::Vector2 fraction = point / ScreenSize();
  transform().set_local_position({fraction.x, fraction.y, 0});
}

void gui_move_button::OnGUI() {
  const eng::GuiTexture* face = picture_.Get(texture);
  const eng::GuiTexture* under = picture2_.Get(texture2);
  if (widget::Silenced() || (!face && !under)) return;
  eng::GUI::depth = depth;
  if (under) eng::GUI::DrawTexture(rect, under);
  eng::GUI::color = widget::Tint(normalColor, alpha);
  if (face) eng::GUI::DrawTexture(rect, face);
}

void gui_move_button::Reflect(eng::TypeBuilder<gui_move_button>& t) {
  t.Field("texture", &gui_move_button::texture);
  t.Field("texture2", &gui_move_button::texture2);
  t.Field("normalColor", &gui_move_button::normalColor);
  t.Field("depth", &gui_move_button::depth);
  t.Field("alpha", &gui_move_button::alpha);
  t.Field("scale", &gui_move_button::scale);
  t.Field("image", &gui_move_button::image);
  t.Field("rect_transform", &gui_move_button::rect_transform);
}
