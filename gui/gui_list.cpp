/*
 * Draws the names as a grid of buttons in a scroll view and lets a press move the selection. One
 * GUI pass does it all: it derives the rows from the names, turns screen fractions into pixels,
 * draws the background, then opens the scroll view and draws the filled cells in turn. Selection,
 * scroll position and text style carry over from pass to pass.
 */
#include "gui/gui_list.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "gui/list_drawing.h"

void gui_list::Reset() {
  names = {};
  colors = {};
  select_num = 0;
  scrollPosition = {};
}

void gui_list::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const int count = static_cast<int>(names.size());
  // Must be fresh before the content height and the grid shape below are taken from it.
  scale.y = widget::RowsFor(count, scale.x);
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  // The bar sizes are added to the panel: on a screen 1000 pixels wide, a local scale of 0.3 and a
  // bar of 0.05 give 300 + 50 = 350.
  const eng::Rect view(pos.x * w, pos.y * h, scroll_size.x * w + sc.x * w,
                       scroll_size.y * h + sc.y * h);
  const eng::Vector2 m(back_round_size.x * w, back_round_size.y * h);
  const eng::Rect back(view.x - m.x, view.y - m.y, view.width + 2 * m.x, view.height + 2 * m.y);
  const eng::GuiTexture* picture = back_.Get(texture);
  if (picture && draw_texture) eng::GUI::DrawTexture(back, picture);
  widget::UseSkin(skin_0);
  // The skin's box stands in when there is no background picture to draw.
  if (skin_0 && !picture && draw_texture) eng::GUI::Box(back, eng::GUIContent());
  const eng::Vector2 slot(slot_size.x * w, slot_size.y * h);
  const widget::ScrollBars& bars =
      widget::ScrollBarsOf(eng::GUI::CurrentSkin(), {scroll_size.x * w, scroll_size.y * h});
  scrollPosition = eng::GUI::BeginScrollView(view, scrollPosition,
                                             eng::Rect(0, 0, slot.x * scale.x, slot.y * scale.y),
                                             false, false, bars.horizontal, bars.vertical);
  const widget::GridShape grid = widget::ShapeOf(scale);
  const float sh = widget::ShadowOffset(shadow_size);
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      // Cells count row by row: with 3 columns, row 2, column 1 is name 7. Cells past the last
      // name stay empty.
      const int k = r * grid.columns + c;
      const eng::Rect cell(slot.x * static_cast<float>(c), slot.y * static_cast<float>(r), slot.x,
                           slot.y);
      if (k < count) DrawName(k, cell, sh);
    }
  }
  eng::GUI::EndScrollView();
}

void gui_list::DrawName(int k, const eng::Rect& cell, float sh) {
  const widget::CellScope key(k);
  const bool pressed = eng::GUI::Button(cell, eng::GUIContent());
  // The list may have shrunk since the last pass: with 3 names left, a selection of 4 becomes 2.
  select_num = std::min(select_num, static_cast<int>(names.size()) - 1);
  if (gui_style_text) {
    gui_style_text->font_size = widget::ListFontSize(font_size);
    if (static_cast<size_t>(k) < colors.size()) {
      const eng::Color& c = colors[static_cast<size_t>(k)];
      // The alpha of the given colour is ignored, so names are always opaque.
      gui_style_text->normal.text_color = eng::Color(c.r, c.g, c.b, 1);
    }
    widget::ShadowedLabel(cell, names[static_cast<size_t>(k)], *gui_style_text,
                          eng::Color::White(), shadow, sh);
  }
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  if (highlight && k == select_num) eng::GUI::DrawTexture(cell, highlight);
  if (!pressed) return;
  widget::PlayPressSound(*this, sound);
  // Set after the highlight test above, so the pressed cell shows its highlight from the next pass
  // on.
  select_num = k;
}

void gui_list::Reflect(eng::TypeBuilder<gui_list>& t) {
  t.Field("index", &gui_list::index);
  t.Field("font_size", &gui_list::font_size);
  t.Field("shadow_size", &gui_list::shadow_size);
  t.Field("scale", &gui_list::scale);
  t.Field("slot_size", &gui_list::slot_size);
  t.Field("scroll_size", &gui_list::scroll_size);
  t.Field("back_round_size", &gui_list::back_round_size);
  t.Field("scrollPosition", &gui_list::scrollPosition);
  t.Field("shadow", &gui_list::shadow);
  t.Field("draw_texture", &gui_list::draw_texture);
  t.Field("texture", &gui_list::texture);
  t.Field("texture_select", &gui_list::texture_select);
  t.Field("sound", &gui_list::sound);
  t.Field("skin_0", &gui_list::skin_0);
  t.Field("gui_style_text", &gui_list::gui_style_text);
  t.Field("names", &gui_list::names);
  t.Field("colors", &gui_list::colors);
  t.Field("select_num", &gui_list::select_num);
  t.Field("select_index", &gui_list::select_index);
}
