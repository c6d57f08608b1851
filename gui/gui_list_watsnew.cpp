/*
 * Draws the news entries from last to first in a scroll view, each as text lines followed by an
 * icon grid. The update turns screen fractions into pixels, and the GUI pass reads those values.
 * `temp_pos` runs down the content as entries are drawn, so it ends as the total height, which the
 * next pass gives to its scroll view.
 */
#include "gui/gui_list_watsnew.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "gui/list_drawing.h"
#include "text/sc_language.h"

namespace {

// The flag is shared by all panels and never cleared: one warning per run, whichever line is
// missing first. Lines are looked up in each GUI pass, so the log would fill up otherwise.
void WarnMissingLine(int type, int language) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  eng::Log::Warn("gui_list_watsnew: no line ", type, " in language ", language, "; left empty");
}

}  // namespace

void gui_list_watsnew::Update() {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  temp_position = {pos.x * w, pos.y * h};
  temp_slot_size = {slot_size.x * w, slot_size.y * h};
  temp_scroll_size = {scroll_size.x * w, scroll_size.y * h};
  temp_back_round_size = {back_round_size.x * w, back_round_size.y * h};
  temp_size = {sc.x * w, sc.y * h};
  // Side of a square icon cell: a panel 600 pixels wide with 3 icons per row gives 200. Without a
  // positive `scale` the division is skipped.
  temp_slot_scale = scale > 0 ? temp_size.x / static_cast<float>(scale) : 0;
}

std::string gui_list_watsnew::LineText(const ClassWNEText& line) const {
  // A negative type marks a literal line; others index the records, so type 4 in language 1 reads
  // `text[4].text[1]`.
  if (line.type < 0) return line.text;
  const int lang = language ? language->language : 0;
  const auto type = static_cast<size_t>(line.type);
  if (type < text.size() && lang >= 0 && static_cast<size_t>(lang) < text[type].text.size()) {
    return text[type].text[static_cast<size_t>(lang)];
  }
  WarnMissingLine(line.type, lang);
  return {};
}

void gui_list_watsnew::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  const eng::Vector2 tbr = temp_back_round_size;
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    eng::GUI::DrawTexture(eng::Rect(temp_position - tbr, temp_size + temp_scroll_size + tbr * 2),
                          picture);
  }
  widget::UseSkin(skin_0);
  const widget::ScrollBars& bars = widget::ScrollBarsOf(eng::GUI::CurrentSkin(), temp_scroll_size);
  // The height is the one measured in the last pass, as this pass knows its own only after
  // drawing. The content is 1 pixel wide, which leaves nothing to scroll sideways.
  scrollPosition = eng::GUI::BeginScrollView(eng::Rect(temp_position, temp_size + temp_scroll_size),
                                             scrollPosition, eng::Rect(0, 0, 1, temp_pos), false,
                                             false, bars.horizontal, bars.vertical);
  // Cleared only after the scroll view above has used it.
  temp_pos = 0;
  float y0 = 0;
  const float d = temp_size.y * 0.15f;
  const float sh = widget::ShadowOffset(shadow_size);
  for (auto it = element.rbegin(); it != element.rend(); ++it) DrawEntry(*it, y0, d, sh);
  eng::GUI::EndScrollView();
}

void gui_list_watsnew::DrawEntry(ClassWhatsNewElement& entry, float& y0, float d, float sh) {
  // Half a step separates entries. With `y0` 0 and `d` 30, two lines are drawn at 15 and 45 and
  // the icons start at 75; two icon rows of 200 then end at 475, where the next entry takes over.
  temp_pos = y0 + d / 2;
  for (const ClassWNEText& line : entry.text) {
    temp_pos += d;
    // The position has already moved on, so the icons keep their place even when there is no text
    // style.
    if (!gui_style_text) continue;
    const int size = widget::ListFontSize(font_size);
    gui_style_text->font_size = line.type < 0 ? size * 2 : size;
    widget::ShadowedLabel(eng::Rect(0, temp_pos - d, temp_size.x, temp_slot_size.y),
                          LineText(line), *gui_style_text, eng::Color::White(), shadow, sh);
  }
  DrawIcons(entry, temp_size.y * 0.02f);
  y0 = temp_pos;
}

void gui_list_watsnew::DrawIcons(ClassWhatsNewElement& entry, float m) {
  // Also keeps the row count below from dividing by zero.
  if (scale <= 0) return;
  const float s = temp_slot_scale;
  const int count = static_cast<int>(entry.armor.size());
  const int columns = std::min(scale, widget::GridShape::kMaxCells);
  // Rounds up: 7 icons in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  // One picture holder per icon, kept in the entry between passes and matched here to the current
  // icon list.
  entry.armor_pictures.resize(entry.armor.size());
  const eng::GuiTexture* frame = slot_.Get(texture_slot);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const float x = static_cast<float>(c) * s, y = temp_pos + static_cast<float>(r) * s;
      eng::GUI::Box(eng::Rect(x, y, s, s), eng::GUIContent());
      const eng::Rect inner(x + m / 2, y + m / 2, s - m, s - m);
      const auto i = static_cast<size_t>(r * columns + c);
      // Cells after the last icon have no picture but still get the box and the frame, so the last
      // row looks complete.
      const eng::GuiTexture* icon =
          i < entry.armor.size() ? entry.armor_pictures[i].Get(entry.armor[i]) : nullptr;
      if (icon) eng::GUI::DrawTexture(inner, icon);
      if (frame) eng::GUI::DrawTexture(inner, frame);
    }
  }
  temp_pos += s * static_cast<float>(rows);
}

void gui_list_watsnew::Reflect(eng::TypeBuilder<gui_list_watsnew>& t) {
  t.Field("text", &gui_list_watsnew::text);
  t.Field("element", &gui_list_watsnew::element);
  t.Field("font_size", &gui_list_watsnew::font_size);
  t.Field("shadow_size", &gui_list_watsnew::shadow_size);
  t.Field("scale", &gui_list_watsnew::scale);
  t.Field("slot_size", &gui_list_watsnew::slot_size);
  t.Field("scroll_size", &gui_list_watsnew::scroll_size);
  t.Field("back_round_size", &gui_list_watsnew::back_round_size);
  t.Field("scrollPosition", &gui_list_watsnew::scrollPosition);
  t.Field("shadow", &gui_list_watsnew::shadow);
  t.Field("texture", &gui_list_watsnew::texture);
  t.Field("texture_slot", &gui_list_watsnew::texture_slot);
  t.Field("skin_0", &gui_list_watsnew::skin_0);
  t.Field("gui_style_text", &gui_list_watsnew::gui_style_text);
  t.Field("language", &gui_list_watsnew::language);
}
