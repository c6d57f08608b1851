/*
 * Turns touches into a lasting on/off state: LateUpdate places the button and hands the first
 * touch inside it to Toggle, and OnGUI draws the result.
 */
#include "gui/gui_button_active.h"

#include <algorithm>

#include "gui/widget_fields.h"

void gui_button_active::LateUpdate() {
  if (widget::Silenced()) return;
  down_pressed = false;
  LayOut();
  Toggle(widget::FirstTouchIn(rect, &touch_position));
}

void gui_button_active::LayOut() {
  // With `one_axis` a 1920 by 1080 screen gives a layout scale of 1080.
  const int smaller = std::min(widget::ScreenWidth(), widget::ScreenHeight());
  const float scale_now = one_axis ? static_cast<float>(smaller) : widget::LayoutScale();
  widget::LayoutInput in = widget::FromTransform(transform(), scale_now);
  Configure(in);
  widget::Place(in, this);
}

void gui_button_active::Toggle(const widget::Hit& hit) {
  if (!hit.inside) return;
  in_side_touch_position = hit.position;
  // A finger that stays down still updates the inside position, but only its first frame flips the
  // state.
  if (!hit.began()) return;
  down_pressed = true;
  pressed = !pressed;
}

void gui_button_active::OnGUI() {
  if (widget::Silenced()) return;
  Drawing d;
  d.pressed = pressed;
  d.face_shadow = false;
  d.caption_offset = shadow_size;
  d.caption_tint = FaceTint(pressed);
  DrawButton(*this, d);
}

void gui_button_active::Reflect(eng::TypeBuilder<gui_button_active>& t) {
  widget::ReflectButtonLook(t);
  t.Field("one_axis", &gui_button_active::one_axis);
}
