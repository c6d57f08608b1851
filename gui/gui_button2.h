#pragma once
// A touch button with one-frame press flags and a caption.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"

class gui_button2 : public eng::Behaviour {
  ENG_TYPE(gui_button2, eng::Behaviour)

 public:
  // Screen fractions, origin top-left.
  eng::Rect rect{0, 0, 0.1f, 0.1f};
  std::string text;
  bool pressed = false;
  bool down_pressed = false;

  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<gui_button2>& t);
};
