#pragma once
// The HUD log list: its lines, drawn in order while the widget is enabled.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class ClassGLS {
  ENG_RECORD(ClassGLS)

 public:
  std::string text;
  std::string text_shadow;
  eng::Color color{1, 1, 1, 1};

  static void Reflect(eng::TypeBuilder<ClassGLS>& t);
};

class gui_log_list : public eng::Behaviour {
  ENG_TYPE(gui_log_list, eng::Behaviour)

 public:
  std::vector<ClassGLS> element;

  static void Reflect(eng::TypeBuilder<gui_log_list>& t);
};
