#pragma once
// The label of every window and of the HUD: a picture stretched over its rectangle, a caption and
// an optional spin. It lays itself out each frame (also while the GUI is silenced) and takes no
// touches; game code sets its caption, picture, colour and alpha.
#include <string>

#include "engine/core/behaviour.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_label : public eng::Behaviour, public widget::Placement, public widget::LabelLook {
  ENG_TYPE(gui_label, eng::Behaviour)

 public:
  // Layout scale: none the default, x width / 1.5, y height / 1.5.
  enum class EnumGuiAxis { none = 0, x = 1, y = 2 };

  // Resource path of the picture; empty for none.
  std::string texture;
  EnumGuiAxis axis = EnumGuiAxis::none;
  // Degrees, clockwise around the rectangle's centre; picture and caption turn together.
  float rotate = 0;
  float rotate_speed = 0;

  void Update() override;
  void OnGUI() override;

  // `fallback` with the axis override of the labels.
  static float AxisScale(EnumGuiAxis axis, float fallback);

  static void Reflect(eng::TypeBuilder<gui_label>& t);

 private:
  widget::Picture picture_;
};
