#pragma once
// One or two pictures sized by their own pixels: a local scale of 1 is one hundredth of
// (W + H) per texture pixel, and a local position of (1, 1) is the middle of the screen. Drawn
// in the GUI pass in the pass's current tint; no layout of its own, no touches.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "gui/widget.h"

class gui_image : public eng::Behaviour {
  ENG_TYPE(gui_image, eng::Behaviour)

 public:
  std::string texture;
  // Drawn over the first when set.
  std::string texture2;
  int depth = 0;

  void OnGUI() override;

  // The rectangle a picture of that pixel size takes.
  eng::Rect PictureRect(int texture_width, int texture_height) const;

  static void Reflect(eng::TypeBuilder<gui_image>& t);

 private:
  widget::Picture picture_;
  widget::Picture picture2_;
};
