#pragma once
// A canvas-placed touch button with one-frame press flags and a toggle.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

class gui_convas_button : public eng::Behaviour {
  ENG_TYPE(gui_convas_button, eng::Behaviour)

 public:
  bool pressed = false;
  bool down_pressed = false;
  bool pressing = false;
  // Shows the pressing colour while `pressing` is on.
  bool activate = false;
  // Centre in screen fractions (y from the top) and size in layout units.
  eng::Vector2 anchor{0.5f, 0.5f};
  eng::Vector2 size{40, 40};
  // Position of the first touch inside it (pixels, y from the top).
  eng::Vector2 in_side_touch_position{-10000, -10000};

  // Tests this frame's touches, after all updates.
  void LateUpdate() override;

  // Enables or disables the button with its image; disabling clears `pressed` and `pressing`.
  void Enabled(bool enabled);

  static void Reflect(eng::TypeBuilder<gui_convas_button>& t);
};
