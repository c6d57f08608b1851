#include "gui/gui_convas_button.h"

#include "engine/core/reflect.h"
#include "gui/gui_touch.h"

void gui_convas_button::LateUpdate() {
  if (gui_touch::Silenced()) return;
  pressed = false;
  down_pressed = false;
  eng::Touch touch;
  if (!gui_touch::FirstTouchIn(gui_touch::CanvasRect(anchor, size), &touch)) return;
  in_side_touch_position = gui_touch::FromTop(touch);
  if (touch.phase == eng::TouchPhase::Began) {
    down_pressed = true;
    pressing = !pressing;
  }
  pressed = true;
}

void gui_convas_button::Enabled(bool enabled) {
  set_enabled(enabled);
  if (!enabled) {
    pressed = false;
    pressing = false;
  }
}

void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>& t) {
  t.Field("activate", &gui_convas_button::activate);
  t.Field("anchor", &gui_convas_button::anchor);
  t.Field("size", &gui_convas_button::size);
}
