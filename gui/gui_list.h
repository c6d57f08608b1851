#pragma once
// A scrolling grid of names drawn as skin buttons, each in its own text colour; a press moves
// the selection `select_num` (no flag is raised).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/widget.h"

namespace eng {
class AudioClip;
}

class gui_list : public eng::Behaviour {
  ENG_TYPE(gui_list, eng::Behaviour)

 public:
  int index = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  // x: columns; y: rows, computed every pass.
  eng::Vector2 scale;
  // One name, the scroll bars and the background margin, screen fractions.
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  std::vector<std::string> names;
  // Parallel to `names`, may be shorter: a name without a colour keeps the one before it.
  std::vector<eng::Color> colors;
  int select_num = 0;
  int select_index = 0;

  void OnGUI() override;
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_list>& t);

 private:
  void DrawName(int k, const eng::Rect& cell, float sh);
  widget::Picture back_;
  widget::Picture select_picture_;
};
