#pragma once
// The HUD kill feed: its lines, drawn in order while the widget is enabled.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class ClassGKL_Element {
  ENG_RECORD(ClassGKL_Element)

 public:
  // Resource path of the icon.
  std::string texture;
  std::string text1;
  std::string text2;
  eng::Color color1;
  eng::Color color2;

  static void Reflect(eng::TypeBuilder<ClassGKL_Element>& t);
};

class gui_kills_list : public eng::Behaviour {
  ENG_TYPE(gui_kills_list, eng::Behaviour)

 public:
  std::vector<ClassGKL_Element> element;
  // Top-right corner and width as fractions of the screen; line height as a fraction of the
  // screen height. Names are shown as plain text.
  float right = 0.99f;
  float top = 0.08f;
  float width = 0.42f;
  float line_height = 0.04f;

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_kills_list>& t);
};
