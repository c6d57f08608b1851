#pragma once
// A tinted box with a caption (help panels, information boxes). Lays itself out each frame and
// takes no touches.
#include "engine/core/behaviour.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

namespace eng {
class GUISkin;
}

class gui_box : public eng::Behaviour, public widget::Placement, public widget::LabelLook {
  ENG_TYPE(gui_box, eng::Behaviour)

 public:
  bool size_x = false;
  bool size_y = false;
  eng::GUISkin* skin_0 = nullptr;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_box>& t);
};
