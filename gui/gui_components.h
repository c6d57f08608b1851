/*
 * Keeps references to `gui_button2` components in one public list that reflection can fill, with
 * no per-frame work.
 */
#pragma once
// A holder of the menu's buttons.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "gui/gui_button2.h"

class gui_components : public eng::Behaviour {
  ENG_TYPE(gui_components, eng::Behaviour)

 public:
  std::vector<eng::Ref<gui_button2>> button;

  static void Reflect(eng::TypeBuilder<gui_components>& t);
};
