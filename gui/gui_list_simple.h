#pragma once
// A scrolling column of coloured text lines (ClassGLS) with one highlighted line, `select_num`,
// set by the owner; it takes no presses.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/gui_log_list.h"
#include "gui/widget.h"

namespace eng {
class AudioClip;
}

class gui_list_simple : public eng::Behaviour {
  ENG_TYPE(gui_list_simple, eng::Behaviour)

 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  // Tint of the line boxes.
  eng::Color color{1, 1, 1, 1};
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  std::vector<ClassGLS> element;
  int select_num = 0;
  int select_index = 0;

  void OnGUI() override;
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_list_simple>& t);

 private:
  void DrawLine(int i, const eng::Vector2& line, float sh);
  widget::Picture back_;
  widget::Picture select_picture_;
};
