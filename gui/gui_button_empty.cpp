/*
 * Keeps an undrawn touch area current: LateUpdate first places the rectangle, then tests the
 * frame's touches against it. While the GUI is silenced neither step runs and the flags stay as
 * they were.
 */
#include "gui/gui_button_empty.h"

#include "engine/core/reflect.h"

void gui_button_empty::LateUpdate() {
  if (widget::Silenced()) return;
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  in.proporce = proporce;
  in.center = center;
  in.offset_position = offset_position;
  widget::Place(in, this);
  widget::PressStep(rect, this);
}

// Clearing the flags here keeps an old press from being read later.
void gui_button_empty::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  set_enabled(false);
}

void gui_button_empty::Reflect(eng::TypeBuilder<gui_button_empty>& t) {
  t.Field("proporce", &gui_button_empty::proporce);
  t.Field("center", &gui_button_empty::center);
  t.Field("size_x", &gui_button_empty::size_x);
  t.Field("size_y", &gui_button_empty::size_y);
  t.Field("offset_position", &gui_button_empty::offset_position);
}
