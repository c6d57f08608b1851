#pragma once
// The rich item grid: a scrolling grid of ClassISObjectHard cells (two pictures, a price and
// three coloured texts) with a corner button right of the last row, reported in
// `button_pressed`. The menu's rank list uses it. A finger drag scrolls it; its cells stay
// pressable while it is dragged.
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

class gui_inventory_hard : public eng::Behaviour {
  ENG_TYPE(gui_inventory_hard, eng::Behaviour)

 public:
  // The units of the cell sizes: none (W, H), width (W, W), height (H, H).
  enum class EnumAxis { none = 0, width = 1, height = 2 };

  int index = 0;
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 fon_size{0.24f, 0.24f};
  eng::Vector2 price_pos, text_pos_0, text_pos_1, text_pos_2;
  float slot_step = 0;
  float font_size = 1;
  float font_size_price = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;
  eng::Vector2 scale;
  float scroll_size = 0.1f;
  int depth = 0;
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  eng::Vector2 text_max_size;
  bool shadow = false;
  bool select = true;
  bool can_selected = true;
  bool box = false;
  bool box_element = true;
  bool image_color = false;
  bool element_color = false;
  EnumAxis axis = EnumAxis::none;
  std::string texture;
  std::string texture_select;
  std::string texture_button;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  eng::Color color{1, 1, 1, 1};
  eng::Color color_0{1, 1, 1, 1};
  eng::Color color_1{1, 1, 1, 1};
  eng::Color color_2{1, 1, 1, 1};

  std::vector<ClassISObjectHard> objects;
  // The corner button's press, in the pass that reports it.
  bool button_pressed = false;
  bool selected = false;
  int select_num = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  ClassUpdateScroll update_scroll;

  void Update() override;
  void OnGUI() override;

  void Reset();
  void UpdateScroll();
  void Sort() { widget::SortByPrice(objects, true); }
  void Sort2() { widget::SortByPrice(objects, false); }

  static void Reflect(eng::TypeBuilder<gui_inventory_hard>& t);

 private:
  struct Cells;
  Cells Measure();
  void DrawBackground();
  void DrawCell(const Cells& m, int c, int r, int k);
  void DrawItem(const Cells& m, const eng::Rect& cell, int k);
  void DrawTexts(const Cells& m, const ClassISObjectHard& item, const eng::Rect& cell);
  void DrawCornerButton(const Cells& m);
  widget::Picture back_;
  widget::Picture select_picture_;
  widget::Picture button_picture_;
};
