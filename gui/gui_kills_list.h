#pragma once
// The HUD kill feed: one row a kill, the oldest at the top, each a box with the killer's name on
// its left, the weapon picture in its middle and the victim's name on its right, in the teams'
// colours. The game manager appends rows and the world registry ages them out; the feed only
// draws, while it is enabled.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

namespace eng {
class GUISkin;
}

class ClassGKL_Element {
  ENG_RECORD(ClassGKL_Element)

 public:
  // Resource path of the weapon picture; empty for none.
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
  // Where row `i` goes and how tall its box is, for a screen of `w` × `h` pixels.
  struct Slot {
    eng::Rect box;
    eng::Rect picture;
    eng::Rect killer;
    eng::Rect victim;
  };

  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;
  float text_offset = 0;
  float weapon_scale = 1;
  float slot_step = 1;
  // Row width and row pitch as fractions of the screen width and height.
  eng::Vector2 slot_size{0.1f, 0.1f};
  bool shadow = false;
  eng::Color color{1, 1, 1, 1};
  eng::Color weapon_color{1, 1, 1, 1};
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  std::optional<eng::GUIStyle> gui_style_text1;
  std::vector<ClassGKL_Element> element;

  void OnGUI() override;

  Slot SlotOf(int i, float w, float h) const;

  static void Reflect(eng::TypeBuilder<gui_kills_list>& t);

 private:
  void DrawRow(const ClassGKL_Element& row, const Slot& slot, int font, float shade);
  void DrawName(const std::string& name, const eng::Rect& at, eng::GUIStyle style,
                const eng::Color& colour, float shade) const;
  // One loaded picture per row slot; the row being drawn.
  std::vector<widget::Picture> pictures_;
  size_t current_ = 0;
};
