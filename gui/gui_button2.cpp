/*
 * Runs a touch button in two steps: LateUpdate places it and takes its press flags, and OnGUI
 * draws it from that stored state. While the GUI is silenced LateUpdate returns first, so the
 * flags keep their last values.
 */
#include "gui/gui_button2.h"

#include "gui/widget_fields.h"

void gui_button2::LateUpdate() {
  if (widget::Silenced()) return;
  LayOut();
  const widget::Hit hit = widget::PressStep(rect, this);
  if (movement && pressed) Follow(hit.position);
}

void gui_button2::LayOut() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  Configure(in);
  in.offset_position = offset_position;
  in.size_factor = local_scale;
  widget::Place(in, this);
}

// Positions are fractions of the screen: a finger at x = 480 on a screen 1920 wide gives 0.25.
void gui_button2::Follow(const eng::Vector2& finger) {
  transform().set_local_position({finger.x / static_cast<float>(widget::ScreenWidth()),
                                  finger.y / static_cast<float>(widget::ScreenHeight()), 0});
}

void gui_button2::OnGUI() {
  if (widget::Silenced()) return;
  Drawing d;
  d.pressed = pressed;
  d.face_offset = d.caption_offset = widget::ShadowOffset(shadow_size);
  DrawButton(*this, d);
}

// Both flags are cleared so that polling code does not read a press left from before the
// disabling.
void gui_button2::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  set_enabled(false);
}

void gui_button2::Reflect(eng::TypeBuilder<gui_button2>& t) {
  widget::ReflectButtonLook(t);
  t.Field("size_x", &gui_button2::size_x);
  t.Field("size_y", &gui_button2::size_y);
  t.Field("movement", &gui_button2::movement);
  t.Field("local_scale", &gui_button2::local_scale);
  t.Field("offset_position", &gui_button2::offset_position);
}
