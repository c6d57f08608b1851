#pragma once
// An invisible touch area with the press flags of a button.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

class gui_button_empty : public eng::Behaviour,
                         public widget::Placement,
                         public widget::PressFlags {
  ENG_TYPE(gui_button_empty, eng::Behaviour)

 public:
  bool proporce = false;
  bool center = false;
  bool size_x = false;
  bool size_y = false;
  eng::Vector2 offset_position;

  void LateUpdate() override;

  // Clears both flags and disables the area.
  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_button_empty>& t);
};
