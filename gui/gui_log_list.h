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
  // Top-left corner and width as fractions of the screen; line height as a fraction of the
  // screen height.
  float x = 0.01f;
  float y = 0.3f;
  float width = 0.6f;
  float line_height = 0.035f;

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_log_list>& t);
};
