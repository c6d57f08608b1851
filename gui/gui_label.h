#pragma once
// An immediate-mode label: text, texture, colour and opacity; a disabled label is not drawn.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class gui_label : public eng::Behaviour {
  ENG_TYPE(gui_label, eng::Behaviour)

 public:
  std::string text;
  // Resource path of the texture drawn behind the text; empty for none.
  std::string texture;
  eng::Color color{1, 1, 1, 1};
  float alpha = 1;
  // Normal-state text colour of the label's style.
  eng::Color text_color{1, 1, 1, 1};

  static void Reflect(eng::TypeBuilder<gui_label>& t);
};
