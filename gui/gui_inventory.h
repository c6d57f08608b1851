#pragma once
// The carousel: a row (or column) of ClassISObject cells in which the selected cell stands at
// full size on the anchor and its neighbours shrink with their distance from it (a half, a
// third, ...). A press on a neighbour selects it and the row glides until it is centred. The
// market and the weapon shop use it; the owner polls `selected` and reads `select_num`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/item_records.h"
#include "gui/list_drawing.h"
#include "gui/widget.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class gui_inventory : public eng::Behaviour {
  ENG_TYPE(gui_inventory, eng::Behaviour)

 public:
  enum class EnumHorVer { horizontal = 0, vertical = 2 };

  EnumHorVer type = EnumHorVer::horizontal;
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 price_pos, text_pos1, text_pos2;
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  bool shadow = false;
  bool select = true;
  // Tints each picture with its item's colour.
  bool image_color = false;
  bool hide_button = false;
  // Resource paths: the frame behind each picture, the selected cell's highlight.
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  // Plays while the row slides.
  eng::Ref<eng::AudioSource> audio_source;
  eng::Color color{1, 1, 1, 1};
  eng::Color color_price{1, 1, 1, 1};
  eng::Color color_text_0{1, 1, 1, 1};
  eng::Color color_text_1{1, 1, 1, 1};

  std::vector<ClassISObject> objects;
  bool selected = false;
  int select_num = 0;
  // The animated selection position and scroll offset.
  float select_num_temp = 0;
  eng::Vector2 offset_pos;

  void Update() override;
  void OnGUI() override;

  void Sort() { widget::SortByPrice(objects, true); }
  void Sort2() { widget::SortByPrice(objects, false); }
  // Where the row rests with `select_num` chosen: the cells before it, each a half, a third, ...
  eng::Vector2 TargetOffset(const eng::Vector2& full) const;

  static void Reflect(eng::TypeBuilder<gui_inventory>& t);

 private:
  // How far item i lies from the selection, in cells.
  int64_t Distance(int i) const;
  void DrawCell(const eng::Rect& cell, int i, const eng::Vector2& z);
  void DrawTexts(const eng::Rect& cell, const ClassISObject& item, const eng::Vector2& z);
  float inset_ = 0;
  float label_shadow_ = 0;
  widget::Picture frame_;
  widget::Picture select_picture_;
};
