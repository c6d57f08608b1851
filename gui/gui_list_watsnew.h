#pragma once
// The what's-new panel: news of the game's versions in a scroll view, the last entry first.
// Each entry shows its lines (literal headings at twice the size, or translated lines of the
// panel's own `text` records in the chosen language) and then a grid of its icons. It shows
// what the scene gives it and has no operations.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "gui/item_records.h"
#include "gui/widget.h"
#include "text/class_language.h"

class sc_language;

class gui_list_watsnew : public eng::Behaviour {
  ENG_TYPE(gui_list_watsnew, eng::Behaviour)

 public:
  // One record per translated line, holding that line in every language.
  std::vector<ClassLanguage> text;
  std::vector<ClassWhatsNewElement> element;
  float font_size = 1;
  float shadow_size = 0.3f;
  // Icons per row.
  int scale = 3;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  std::string texture;
  // Frame over each icon cell.
  std::string texture_slot;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  // The chosen language.
  eng::Ref<sc_language> language;

  // Working values of the frame; `temp_pos` is the content height drawn in the last pass.
  eng::Vector2 temp_position, temp_slot_size, temp_scroll_size, temp_back_round_size, temp_size;
  float temp_slot_scale = 0;
  float temp_pos = 0;

  void Update() override;
  void OnGUI() override;

  // The text of a line in the chosen language; empty (logged once) for a line or a language
  // that the panel's records do not have.
  std::string LineText(const ClassWNEText& line) const;

  static void Reflect(eng::TypeBuilder<gui_list_watsnew>& t);

 private:
  void DrawEntry(ClassWhatsNewElement& entry, float& y0, float d, float sh);
  void DrawIcons(ClassWhatsNewElement& entry, float m);
  widget::Picture back_;
  widget::Picture slot_;
};
