#pragma once
// A canvas on-off switch: a touch beginning inside it inverts `locked`.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

class gui_convas_tumbler : public eng::Behaviour {
  ENG_TYPE(gui_convas_tumbler, eng::Behaviour)

 public:
  // Centre in screen fractions (y from the top) and size in layout units.
  eng::Vector2 anchor{0.5f, 0.5f};
  eng::Vector2 size{40, 40};
  bool locked = false;
  bool pressed = false;
  bool down_pressed = false;

  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<gui_convas_tumbler>& t);
};
