#include "gui/gui_button2.h"

#include "engine/core/reflect.h"
#include "gui/gui_touch.h"

void gui_button2::LateUpdate() {
  if (gui_touch::Silenced()) return;
  pressed = false;
  down_pressed = false;
  const eng::Vector2 origin = gui_touch::FractionToPixels({rect.x, rect.y});
  const eng::Vector2 size = gui_touch::FractionToPixels({rect.width, rect.height});
  eng::Touch touch;
  if (!gui_touch::FirstTouchIn(eng::Rect(origin.x, origin.y, size.x, size.y), &touch)) return;
  pressed = true;
  down_pressed = touch.phase == eng::TouchPhase::Began;
}

void gui_button2::Reflect(eng::TypeBuilder<gui_button2>& t) {
  t.Field("rect", &gui_button2::rect);
  t.Field("text", &gui_button2::text);
}
