/*
 * Draws the weapon catalogue of the WorldAssets on the same object as a scrolling grid. Each GUI
 * pass first turns the settings into pixels in a Cells value, which the drawing helpers then
 * share. The background comes before the scroll view and so does not scroll; the cells are drawn
 * inside it. A press leaves its result in `selected` and `select_num`, and nothing here sets
 * `selected` back to false.
 */
#include "gui/gui_weapon_list_editor.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "game_base/world_assets.h"
#include "gui/list_drawing.h"

// The pixel measures of one pass.
struct gui_weapon_list_editor::Cells {
  eng::Rect rect;
  float ts = 0;          // scroll bar thickness
  float g = 0;           // grid unit
  float cw = 0, ch = 0;  // picture
  float fw = 0, fh = 0;  // cell
  float st = 0, sh = 0;  // picture inset, label shadow
  widget::GridShape grid;
};

gui_weapon_list_editor::Cells gui_weapon_list_editor::Measure() const {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  Cells m;
  m.ts = scroll_size * widget::LayoutScale();
  // The transform gives position and size as screen fractions. The bar thickness is added to the
  // width and taken off the height.
  m.rect = eng::Rect(pos.x * w, pos.y * h, sc.x * w + m.ts, sc.y * h - m.ts);
  // One unit serves both axes, so equal x and y factors stay square on a screen of any shape: 0.24
  // of 1000 is 240 pixels each way.
  m.g = height_scale ? h : w;
  m.cw = slot_size.x * m.g;
  m.ch = slot_size.y * m.g;
  m.fw = fon_size.x * m.g;
  m.fh = fon_size.y * m.g;
  // On a 1920 by 1080 screen the factor is 3000 × 0.0005, so one step is 1.5 pixels.
  m.st = slot_step * (w + h) * 0.0005f;
  m.sh = shadow_size * (w + h) * 0.0005f;
  m.grid = widget::ShapeOf(scale);
  return m;
}

void gui_weapon_list_editor::OnGUI() {
  const WorldAssets* game = GetComponent<WorldAssets>();
  // Without a WorldAssets on this object there is no catalogue to list, and nothing is drawn.
  if (widget::Silenced() || !game) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  const Cells m = Measure();
  DrawBackground(m);
  // Wrapped labels take their limits from the picture size, so this follows Measure and precedes
  // the cells.
  if (gui_style_text && gui_style_text->word_wrap) {
    gui_style_text->fixed_width = m.cw * text_max_size.x;
    gui_style_text->fixed_height = m.ch * text_max_size.y;
  }
  widget::UseSkin(skin_0);
  const widget::ScrollBars& bars =
      widget::ScrollBarsOf(eng::GUI::CurrentSkin(), eng::Vector2(m.ts, m.ts));
  // Begin and End must stay paired, so no return may come between them. The new position is kept
  // for the next pass.
  scrollPosition = eng::GUI::BeginScrollView(m.rect, scrollPosition,
                                             eng::Rect(0, 0, m.cw * scale.x, m.ch * scale.y),
                                             false, false, bars.horizontal, bars.vertical);
  for (int r = 0; r < m.grid.rows; ++r) {
    for (int c = 0; c < m.grid.columns; ++c) DrawCell(m, *game, c, r);
  }
  eng::GUI::EndScrollView();
}

void gui_weapon_list_editor::DrawBackground(const Cells& m) {
  const float u = widget::LayoutScale();
  const float mx = back_round_size.x * u, my = back_round_size.y * u;
  // The margin goes on both sides: a 400 wide view with a margin of 10 gets a background 420 wide
  // that starts 10 further left.
  const eng::Rect back(m.rect.x - mx, m.rect.y - my, m.rect.width + 2 * mx,
                       m.rect.height + 2 * my);
  // The picture wins over the box. The box style is named outright because `skin_0` becomes the
  // current skin only after this call.
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    eng::GUI::DrawTexture(back, picture);
  } else if (skin_0 && box) {
    eng::GUI::Box(back, eng::GUIContent(), skin_0->box);
  }
}

void gui_weapon_list_editor::DrawCell(const Cells& m, const WorldAssets& game, int c, int r) {
  // Cells are numbered row by row: with 5 columns, column 3 of row 2 is 13. The same number is the
  // weapon's place in the catalogue.
  const int k = r * m.grid.columns + c;
  const widget::CellScope key(k);
  const auto x = static_cast<float>(c), y = static_cast<float>(r);
  const eng::Rect cell(x * m.fw, y * m.fh, m.fw, m.fh);
  if (box_element) {
    eng::GUI::Box(cell, eng::GUIContent());
    // The box is already drawn, so the button over it is made invisible but still takes presses.
    eng::GUI::color = eng::Color(0, 0, 0, 0);
  }
  // Called before the picture is drawn, so the picture lies on top; the result is used at the end.
  const bool pressed = eng::GUI::Button(cell, eng::GUIContent());
  eng::GUI::color = eng::Color::White();
  const int count = static_cast<int>(game.weapon.size());
  // The grid may have more cells than there are weapons. The spare ones end here, before the
  // catalogue or `pictures_` is indexed, so pressing one has no effect.
  if (k >= count) return;
  const ClassWeapon& w = game.weapon[static_cast<size_t>(k)];
  // One picture slot for each weapon; the list is resized only when the catalogue's length
  // changes.
  if (static_cast<int>(pictures_.size()) != count) pictures_.resize(static_cast<size_t>(count));
  if (const eng::GuiTexture* image = pictures_[static_cast<size_t>(k)].Get(w.image)) {
    eng::GUI::DrawTexture(eng::Rect(m.st + x * m.cw, m.st + y * m.fh, m.cw - 2 * m.st,
                                    m.ch - 2 * m.st),
                          image);
  }
  DrawLabels(m, w.price, w.index, k, eng::Vector2(x * m.cw, y * m.ch));
  // With `select` off the table is only for viewing, without highlight or choice.
  if (!select) return;
  const eng::GuiTexture* highlight = highlight_.Get(texture_select);
  // Tested before the press is stored, so a newly chosen cell is highlighted from the next pass
  // on.
  if (k == select_num && highlight) eng::GUI::DrawTexture(cell, highlight);
  if (!pressed) return;
  widget::PlayPressSound(*this, sound);
  selected = true;
  select_num = k;
}

void gui_weapon_list_editor::DrawLabels(const Cells& m, int price, int id, int k,
                                        const eng::Vector2& origin) {
  if (!gui_style_text) return;
  eng::GUIStyle& style = *gui_style_text;
  style.font_size = widget::ListFontSize(font_size);
  // A price of zero or less gets no label.
  if (price > 0) {
    widget::ShadowedLabel(LabelRect(m, origin, price_pos), widget::PriceText(price), style,
                          eng::Color(0, 1, 0, 1), shadow, m.sh);
  }
  widget::ShadowedLabel(LabelRect(m, origin, text_pos1), std::to_string(id), style,
                        eng::Color::White(), shadow, m.sh);
  if (draw_number) {
    widget::ShadowedLabel(LabelRect(m, origin, numb_pos), std::to_string(k), style,
                          eng::Color::White(), shadow, m.sh);
  }
  // Back to white, so that the highlight drawn next is not tinted by a label's colour.
  eng::GUI::color = eng::Color::White();
}

eng::Rect gui_weapon_list_editor::LabelRect(const Cells& m, const eng::Vector2& origin,
                                            const eng::Vector2& at) const {
  // With a grid unit of 1000 an offset of 0.5 moves the label by 50 pixels. The label area has the
  // picture's size, whatever the offset.
  return {origin.x + at.x * m.g * 0.1f, origin.y + at.y * m.g * 0.1f, m.cw, m.ch};
}

void gui_weapon_list_editor::Reflect(eng::TypeBuilder<gui_weapon_list_editor>& t) {
  t.Field("index", &gui_weapon_list_editor::index);
  t.Field("slot_size", &gui_weapon_list_editor::slot_size);
  t.Field("fon_size", &gui_weapon_list_editor::fon_size);
  t.Field("price_pos", &gui_weapon_list_editor::price_pos);
  t.Field("numb_pos", &gui_weapon_list_editor::numb_pos);
  t.Field("text_pos1", &gui_weapon_list_editor::text_pos1);
  t.Field("text_pos2", &gui_weapon_list_editor::text_pos2);
  t.Field("slot_step", &gui_weapon_list_editor::slot_step);
  t.Field("font_size", &gui_weapon_list_editor::font_size);
  t.Field("shadow_size", &gui_weapon_list_editor::shadow_size);
  t.Field("scroll_height", &gui_weapon_list_editor::scroll_height);
  t.Field("scale", &gui_weapon_list_editor::scale);
  t.Field("scroll_size", &gui_weapon_list_editor::scroll_size);
  t.Field("depth", &gui_weapon_list_editor::depth);
  t.Field("back_round_size", &gui_weapon_list_editor::back_round_size);
  t.Field("scrollPosition", &gui_weapon_list_editor::scrollPosition);
  t.Field("text_max_size", &gui_weapon_list_editor::text_max_size);
  t.Field("shadow", &gui_weapon_list_editor::shadow);
  t.Field("select", &gui_weapon_list_editor::select);
  t.Field("box", &gui_weapon_list_editor::box);
  t.Field("box_element", &gui_weapon_list_editor::box_element);
  t.Field("image_color", &gui_weapon_list_editor::image_color);
  t.Field("height_scale", &gui_weapon_list_editor::height_scale);
  t.Field("draw_number", &gui_weapon_list_editor::draw_number);
  t.Field("texture", &gui_weapon_list_editor::texture);
  t.Field("texture_select", &gui_weapon_list_editor::texture_select);
  t.Field("sound", &gui_weapon_list_editor::sound);
  t.Field("skin_0", &gui_weapon_list_editor::skin_0);
  t.Field("gui_style_text", &gui_weapon_list_editor::gui_style_text);
  t.Field("select_num", &gui_weapon_list_editor::select_num);
}
