#pragma once
// A picture with a caption on a layout scale of its own: a fifth of the screen's width or height.
#include <string>

#include "engine/core/behaviour.h"
#include "gui/gui_label.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_label_image : public eng::Behaviour, public widget::Placement, public widget::LabelLook {
  ENG_TYPE(gui_label_image, eng::Behaviour)

 public:
  std::string texture;
  gui_label::EnumGuiAxis axis = gui_label::EnumGuiAxis::none;
  // W div 5 when set, else H div 5 (before the axis override).
  bool size_x = false;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_label_image>& t);

 private:
  widget::Picture picture_;
};
