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

  static void Reflect(eng::TypeBuilder<gui_kills_list>& t);
};
