#pragma once
// The slot bar along the bottom of the loadout window: a row of slot buttons (ClassSLObject),
// each with a picture, an optional level bar down its left edge (red, yellow or green by level)
// and a row of mini icons above it. A press sets `select_num` to the slot and raises `select`,
// which the owner clears after acting.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "gui/item_records.h"
#include "gui/widget.h"

class gui_down_panel : public eng::Behaviour {
  ENG_TYPE(gui_down_panel, eng::Behaviour)

 public:
  int index = 0;
  // Width and height of a slot, fractions of the screen width.
  eng::Vector2 slot_size{0.24f, 0.24f};
  float slot_step = 0;
  // Number of slots drawn.
  int scale = 0;
  // Slots after this one are square.
  int half_size_index = 0;
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  float alpha = 1;
  // The row stands on the object's position instead of hanging from it.
  bool down_panel = false;
  // A slot was pressed; the owner clears it.
  bool select = false;
  std::string texture;
  std::string texture_select;
  std::string texture_bar;
  eng::GUISkin* skin_0 = nullptr;
  std::vector<ClassSLObject> objects;
  int select_num = 0;

  void OnGUI() override;

  // The tint of a level bar: red below 30, yellow below 60, else green.
  static eng::Color LevelColor(int bar);

  static void Reflect(eng::TypeBuilder<gui_down_panel>& t);

 private:
  // Draws slot `i` at x, `width` wide, and gives the next slot's x.
  float DrawSlot(int i, float x, float y, float width, float height);
  void DrawPicture(ClassSLObject& slot, const eng::Rect& at);
  void DrawLevel(const ClassSLObject& slot, const eng::Rect& at);
  void DrawMiniIcons(ClassSLObject& slot, const eng::Rect& at);
  widget::Picture back_;
  widget::Picture select_picture_;
  widget::Picture bar_picture_;
};
