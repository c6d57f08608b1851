#include "gui/gui_convas_tumbler.h"

#include "engine/core/reflect.h"
#include "gui/gui_touch.h"

void gui_convas_tumbler::LateUpdate() {
  if (gui_touch::Silenced()) return;
  pressed = false;
  down_pressed = false;
  eng::Touch touch;
  if (!gui_touch::FirstTouchIn(gui_touch::CanvasRect(anchor, size), &touch)) return;
  pressed = true;
  if (touch.phase == eng::TouchPhase::Began) {
    down_pressed = true;
    locked = !locked;
  }
}

void gui_convas_tumbler::Reflect(eng::TypeBuilder<gui_convas_tumbler>& t) {
  t.Field("anchor", &gui_convas_tumbler::anchor);
  t.Field("size", &gui_convas_tumbler::size);
  t.Field("locked", &gui_convas_tumbler::locked);
}
