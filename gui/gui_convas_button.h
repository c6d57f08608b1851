#pragma once
// A canvas-placed touch button with one-frame press flags and a toggle.
#include "engine/core/behaviour.h"

class gui_convas_button : public eng::Behaviour {
  ENG_TYPE(gui_convas_button, eng::Behaviour)

 public:
  bool pressed = false;
  bool down_pressed = false;
  bool pressing = false;
  // Shows the pressing colour while `pressing` is on.
  bool activate = false;

  // Enables or disables the button with its image; disabling clears `pressed` and `pressing`.
  void Enabled(bool enabled);

  static void Reflect(eng::TypeBuilder<gui_convas_button>& t);
};
