/*
 * Registers part of a list's drag state; move_delta_temp, can_press_hor and can_press_ver are not
 * reflected.
 */
#include "game_base/class_update_scroll.h"

#include "engine/core/reflect.h"

void ClassUpdateScroll::Reflect(eng::TypeBuilder<ClassUpdateScroll>& t) {
  t.Field("rect_without_scroll", &ClassUpdateScroll::rect_without_scroll);
  t.Field("move_delta", &ClassUpdateScroll::move_delta);
  t.Field("can_press", &ClassUpdateScroll::can_press);
  t.Field("start_touch", &ClassUpdateScroll::start_touch);
}
