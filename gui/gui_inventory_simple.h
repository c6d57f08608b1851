#pragma once
// The simple item grid: a scrolling grid of ClassISObject cells (picture, corner icon, price,
// two texts, optional cell number) that windows and the menu fill for colour, country, licence,
// bonus, house and item choices. A finger drag scrolls it and the list coasts after it; a tap
// on a cell selects it. The owner fills `objects`, sets `scale` (x columns, y rows) and each
// frame, when `selected` is set, clears it and reads `select_num`.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "game_base/class_update_scroll.h"
#include "gui/item_records.h"
#include "gui/list_drawing.h"
#include "gui/widget.h"

namespace eng {
class AudioClip;
}

class gui_inventory_simple : public eng::Behaviour {
  ENG_TYPE(gui_inventory_simple, eng::Behaviour)

 public:
  int index = 0;
  // Cell content and cell frame sizes, fractions of the grid unit (the screen width, or height
  // with `height_scale`).
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 fon_size{0.24f, 0.24f};
  // Label offsets, tenths of the grid unit.
  eng::Vector2 price_pos, numb_pos, text_pos1, text_pos2;
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;
  // x: columns, y: rows.
  eng::Vector2 scale;
  float scroll_size = 0.1f;
  float icon_scale = 0.25f;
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
  bool flip_vertical = false;
  bool flip_horizontal = false;
  bool scroll_vertical = false;
  bool scroll_horizontal = false;
  // Resource paths of the background and of the selected cell's highlight.
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  eng::Color color{1, 1, 1, 1};
  eng::Color color1{1, 1, 1, 1};
  eng::Color color2{1, 1, 1, 1};

  std::vector<ClassISObject> objects;
  bool selected = false;
  int select_num = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  ClassUpdateScroll update_scroll;

  void Update() override;
  void OnGUI() override;

  // A new empty list, the first cell chosen, scrolled to the top.
  void Reset();
  // `select_num` back to the last item when it lies past it (−1 for an empty list).
  void ClampIndex();
  // One frame of drag scrolling over the rectangle of the last pass.
  void UpdateScroll();
  // By price, descending and ascending.
  void Sort() { widget::SortByPrice(objects, true); }
  void Sort2() { widget::SortByPrice(objects, false); }

  static void Reflect(eng::TypeBuilder<gui_inventory_simple>& t);

 private:
  struct Cells;
  Cells Measure();
  void DrawBackground(const Cells& m);
  void DrawCell(const Cells& m, int c, int r, int k);
  bool PressArea(const eng::Rect& cell);
  void DrawItem(const Cells& m, int c, int r, int k);
  eng::Rect LabelRect(const Cells& m, const eng::Vector2& origin, const eng::Vector2& offset) const;
  void DrawPrice(const Cells& m, const ClassISObject& item, const eng::Vector2& origin);
  void DrawTexts(const Cells& m, const ClassISObject& item, const eng::Vector2& origin, int k);
  void Pick(int k);
  widget::DragGate gate_;
  widget::Picture back_;
  widget::Picture select_picture_;
};
