#pragma once
// The weapon table: a development view on the world registry's object that lists every
// catalogue weapon in a scrolling grid with its picture, price and catalogue number, so that a
// maintainer can check the catalogue in the running game. A press on a cell chooses it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

class WorldAssets;
namespace eng {
class AudioClip;
class GUISkin;
}  // namespace eng

class gui_weapon_list_editor : public eng::Behaviour {
  ENG_TYPE(gui_weapon_list_editor, eng::Behaviour)

 public:
  int index = 0;
  // Picture and cell sizes, fractions of the grid unit (the width, or the height).
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 fon_size{0.24f, 0.24f};
  // Label offsets, tenths of the grid unit.
  eng::Vector2 price_pos, numb_pos, text_pos1, text_pos2;
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;
  // x: columns, y: rows of the content.
  eng::Vector2 scale;
  float scroll_size = 0.1f;
  int depth = 0;
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  eng::Vector2 text_max_size;
  bool shadow = false;
  bool select = true;
  bool box = false;
  bool box_element = true;
  bool image_color = false;
  bool height_scale = false;
  bool draw_number = false;
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  bool selected = false;
  int select_num = 0;

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_weapon_list_editor>& t);

 private:
  struct Cells;
  Cells Measure() const;
  void DrawBackground(const Cells& m);
  void DrawCell(const Cells& m, const WorldAssets& game, int c, int r);
  void DrawLabels(const Cells& m, int price, int id, int k, const eng::Vector2& origin);
  eng::Rect LabelRect(const Cells& m, const eng::Vector2& origin, const eng::Vector2& at) const;
  widget::Picture back_;
  widget::Picture highlight_;
  std::vector<widget::Picture> pictures_;
};
