#pragma once
// The drag-scrolling state that a scrolling list owns.
#include "engine/core/type_info.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

class ClassUpdateScroll {
  ENG_RECORD(ClassUpdateScroll)

 public:
  // The list's visible rectangle without its scroll bar, screen coordinates.
  eng::Rect rect_without_scroll;
  float move_delta = 0;
  float move_delta_temp = 0;
  // False while the current touch has moved more than 30 px from where it began.
  bool can_press = true;
  bool can_press_hor = true;
  bool can_press_ver = true;
  // Position of the last touch that began (y upwards).
  eng::Vector2 start_touch;

  static void Reflect(eng::TypeBuilder<ClassUpdateScroll>& t);
};
