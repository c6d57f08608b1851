#pragma once
// The HUD log list: coloured lines in boxes of the skin, one under the other, in a panel placed
// by the local position and scale (screen fractions). The game manager appends lines and takes
// the oldest away; the list only draws, while it is enabled and holds lines. ClassGLS is also the
// line of the chat view and of the simple text lists.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace eng {
class GUISkin;
class GUIStyle;
}

class ClassGLS {
  ENG_RECORD(ClassGLS)

 public:
  std::string text;
  // Kept with the line, not drawn.
  std::string text_shadow;
  eng::Color color{1, 1, 1, 1};

  static void Reflect(eng::TypeBuilder<ClassGLS>& t);
};

namespace log_view {

// The pixel panel of a log view from its transform: position and scale times the screen size.
void Layout(const eng::Transform& transform, eng::Vector2* position, eng::Vector2* scale);
// The label style of `skin` at the log views' font size: (font_size + 1) × ((W + H) div 300).
eng::GUIStyle LineStyle(const eng::GUISkin& skin, float font_size);
// One line: a horizontal group in the skin's box style holding the text, then the space after.
void Line(const std::string& text, const eng::Color& colour, const eng::GUIStyle& style,
          const eng::GUISkin& skin, float space);

}  // namespace log_view

class gui_log_list : public eng::Behaviour {
  ENG_TYPE(gui_log_list, eng::Behaviour)

 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  // Space after each line, as a fraction of the panel height.
  float step = 0;
  eng::Color color{1, 1, 1, 1};
  eng::GUISkin* skin_0 = nullptr;
  std::vector<ClassGLS> element;
  eng::Vector2 temp_position;
  eng::Vector2 temp_scale;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_log_list>& t);
};
