/*
 * Draws the grid in immediate mode and turns presses on its cells into a selection. OnGUI first
 * measures all pixel sizes, then draws the background and, inside a scroll view, the cells row by
 * row; a cell takes its press before its item is painted over it. Measuring also stores `rect` and
 * `temp_scroll_size`, which Update needs for drag scrolling, so a drag works on the geometry of
 * the latest pass. The drag gate joins the two sides: Update steps it, and the press areas ask it
 * whether they may respond.
 */
#include "gui/gui_inventory_simple.h"

#include "engine/audio/audio_fields.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "game_base/functions.h"

// The pixel measures of one pass.
struct gui_inventory_simple::Cells {
  float g = 0;          // grid unit
  // The slot sizes the item picture and the labels, the frame sizes the press area and the
  // highlight. Both are already multiplied by `g`, so they are pixels.
  float cw = 0, ch = 0;  // slot
  float fw = 0, fh = 0;  // frame
  float vw = 0, vh = 0;  // content
  float bw = 0, bh = 0;  // base size of the view
  float st = 0, sh = 0;  // picture inset, label shadow
  widget::GridShape grid;
};

void gui_inventory_simple::Update() {
  // Runs every frame because the owner may shorten `objects` at any time; a selection past the end
  // drops to the last item.
  ClampIndex();
  UpdateScroll();
}

// Fill the list before the next Update if the first cell is to stay chosen: on a list that is
// still empty the clamp turns 0 into −1, and nothing here raises it again until a cell is pressed.
void gui_inventory_simple::Reset() {
  objects = {};
  select_num = 0;
  scrollPosition = {};
}

void gui_inventory_simple::ClampIndex() {
  const int count = static_cast<int>(objects.size());
  if (select_num >= count) select_num = count - 1;
}

void gui_inventory_simple::UpdateScroll() {
  // The strips of the scroll bars are cut off the rectangle, so a finger on a bar does not count
  // as a drag of the list.
  const eng::Rect visible(rect.x, rect.y, rect.width - temp_scroll_size.x,
                          rect.height - temp_scroll_size.y);
  // Only y is driven by the drag; x changes through the scroll view alone.
  scrollPosition.y = gate_.Step(update_scroll, visible, scrollPosition.y);
}

// Not a pure calculation: it also rewrites `temp_scroll_size` and `rect`, and `rect` depends on
// the former, so the order of the steps matters.
gui_inventory_simple::Cells gui_inventory_simple::Measure() {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const float u = widget::LayoutScale();
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  Cells m;
  // Both axes share one unit, which keeps a slot with equal fractions square on any screen: 0.24 ×
  // 0.24 at a width of 1000 gives 240 × 240 pixels.
  m.g = height_scale ? h : w;
  m.cw = slot_size.x * m.g;
  m.ch = slot_size.y * m.g;
  m.fw = fon_size.x * m.g;
  m.fh = fon_size.y * m.g;
  m.vw = m.cw * scale.x;
  m.vh = m.ch * scale.y;
  // Inset and shadow grow with the sum of both screen sides: at 1920 × 1080 one unit of
  // `slot_step` is 3000 × 0.0005 = 1.5 pixels.
  m.st = slot_step * (w + h) * 0.0005f;
  m.sh = shadow_size * (w + h) * 0.0005f;
  m.grid = widget::ShapeOf(scale);
  temp_scroll_size = {scroll_size * u, scroll_size * u};
  // A scrolling axis sizes its bar from the slot instead of the layout scale: `scroll_size` 0.1
  // gives 0.1 × 5, half a slot.
  if (scroll_vertical) temp_scroll_size.x = m.cw * scroll_size * 5;
  if (scroll_horizontal) temp_scroll_size.y = m.ch * scroll_size * 5;
  // With `scroll_vertical` the view is as wide as its columns; otherwise the transform's scale
  // gives the width as a fraction of the screen. The height follows `scroll_horizontal` in the
  // same way.
  m.bw = scroll_vertical ? m.vw : sc.x * w;
  m.bh = scroll_horizontal ? m.vh : sc.y * h;
  // A flip makes the transform's position mark the far edge of the content: at x = 500 with 300
  // pixels of columns, the flipped grid starts at 200.
  rect = eng::Rect(pos.x * w - (flip_horizontal ? m.vw : 0), pos.y * h - (flip_vertical ? m.vh : 0),
                   m.bw + temp_scroll_size.x, m.bh + temp_scroll_size.y);
  return m;
}

void gui_inventory_simple::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  const Cells m = Measure();
  DrawBackground(m);
  // The wrap box is written into the style itself and so applies to every label of the pass;
  // `text_max_size` has no effect on a style without word wrap.
  if (gui_style_text && gui_style_text->word_wrap) {
    gui_style_text->fixed_width = m.cw * text_max_size.x;
    gui_style_text->fixed_height = m.ch * text_max_size.y;
  }
  // The skin has to be in place before the next line, which takes the scroll bar styles from the
  // current skin.
  widget::UseSkin(skin_0);
  const widget::ScrollBars& bars = widget::ScrollBarsOf(eng::GUI::CurrentSkin(), temp_scroll_size);
  // From here to EndScrollView coordinates are relative to the content, so the first cell lies at
  // (0, 0) whatever `rect` and the scroll position are.
  scrollPosition = eng::GUI::BeginScrollView(rect, scrollPosition, eng::Rect(0, 0, m.vw, m.vh),
                                             false, false, bars.horizontal, bars.vertical);
  for (int r = 0; r < m.grid.rows; ++r) {
    // Cells are numbered along the rows: with 3 columns, row 2 and column 1 give item 2 × 3 + 1 =
    // 7.
    for (int c = 0; c < m.grid.columns; ++c) DrawCell(m, c, r, r * m.grid.columns + c);
  }
  eng::GUI::EndScrollView();
}

void gui_inventory_simple::DrawBackground(const Cells& m) {
  const float u = widget::LayoutScale();
  // The margin is added on both sides, hence the shift by one margin and the growth by two.
  const float mx = back_round_size.x * u, my = back_round_size.y * u;
  const eng::Rect back(rect.x - mx, rect.y - my, m.bw + temp_scroll_size.x + 2 * mx,
                       m.bh - temp_scroll_size.y + 2 * my);
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    eng::GUI::DrawTexture(back, picture);
  } else if (skin_0 && box) {
    eng::GUI::Box(back, eng::GUIContent(), skin_0->box);
  }
}

void gui_inventory_simple::DrawCell(const Cells& m, int c, int r, int k) {
  const eng::Rect cell(static_cast<float>(c) * m.fw, static_cast<float>(r) * m.fh, m.fw, m.fh);
  // Cells scrolled out of view cost nothing more, and they can neither be pressed nor drawn.
  if (!widget::Visible(cell, scrollPosition, rect.size())) return;
  const widget::CellScope key(k);
  // The press area comes before the bounds check, so cells past the last item still show their
  // frame, but a press on them is dropped.
  const bool pressed = PressArea(cell);
  if (k >= static_cast<int>(objects.size())) return;
  DrawItem(m, c, r, k);
  // Without `select` the grid is for display only: no highlight and no pick, although the button
  // is still drawn.
  if (!select) return;
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  // A selection of −1 matches no cell, so an empty list shows no highlight.
  if (k == select_num && highlight) eng::GUI::DrawTexture(cell, highlight);
  if (pressed) Pick(k);
}

// An invisible press area over a box, or a visible button; held back while a drag is under way.
bool gui_inventory_simple::PressArea(const eng::Rect& cell) {
  if (box_element) {
    eng::GUI::Box(cell, eng::GUIContent());
    // Zero alpha hides the button while it still takes the press; the box drawn just before stays
    // as the visible frame.
    eng::GUI::color = eng::Color(0, 0, 0, 0);
  }
  Functions::GUIEnabled(gate_.open());
  const bool pressed = eng::GUI::Button(cell, eng::GUIContent());
  // Enabled state and colour go back to fixed values, not to those found on entry, so a caller's
  // own tint does not survive this call.
  Functions::GUIEnabled(true);
  eng::GUI::color = eng::Color::White();
  return pressed;
}

void gui_inventory_simple::DrawItem(const Cells& m, int c, int r, int k) {
  // `k` must be a valid index; DrawCell has checked it.
  ClassISObject& item = objects[static_cast<size_t>(k)];
  if (image_color) eng::GUI::color = item.color;
  ClampIndex();
  const float x = static_cast<float>(c), y = static_cast<float>(r);
  const eng::Rect inset(m.st + x * m.cw, m.st + y * m.fh, m.cw - 2 * m.st, m.ch - 2 * m.st);
  if (const eng::GuiTexture* image = item.image_picture.Get(item.image)) {
    eng::GUI::DrawTexture(inset, image);
  }
  eng::GUI::color = eng::Color::White();
  const eng::Vector2 origin(x * m.cw, y * m.ch);
  // Must come before DrawTexts, because it sets the font size that the texts use too.
  DrawPrice(m, item, origin);
  // The icon takes the tint the price label left.
  if (const eng::GuiTexture* icon = item.icon_picture.Get(item.icon)) {
    // The icon is a square in the picture's top left corner, sized by the frame width: 0.25 of a
    // 240 pixel frame is 60 pixels.
    const float side = m.fw * icon_scale;
    eng::GUI::DrawTexture(eng::Rect(inset.x, inset.y, side, side), icon);
  }
  DrawTexts(m, item, origin, k);
}

eng::Rect gui_inventory_simple::LabelRect(const Cells& m, const eng::Vector2& origin,
                                          const eng::Vector2& offset) const {
  // An offset of 1 moves a label by a tenth of the grid unit, 100 pixels on a unit of 1000. The
  // box keeps the full slot size, so a large offset reaches into the next cell.
  return {origin.x + offset.x * m.g * 0.1f, origin.y + offset.y * m.g * 0.1f, m.cw, m.ch};
}

void gui_inventory_simple::DrawPrice(const Cells& m, const ClassISObject& item,
                                     const eng::Vector2& origin) {
  if (!gui_style_text) return;
  // Set before the price test, so that items without a price still get the right size for their
  // texts.
  gui_style_text->font_size = widget::ListFontSize(font_size);
  if (item.price <= 0) return;
  widget::ShadowedLabel(LabelRect(m, origin, price_pos), widget::PriceText(item.price),
                        *gui_style_text, color, shadow, m.sh);
}

void gui_inventory_simple::DrawTexts(const Cells& m, const ClassISObject& item,
                                     const eng::Vector2& origin, int k) {
  if (!gui_style_text) return;
  const eng::GUIStyle& style = *gui_style_text;
  // The first text takes the item's own colour, the second the grid's `color2`.
  widget::ShadowedLabel(LabelRect(m, origin, text_pos1), item.text_0, style, item.color, shadow,
                        m.sh);
  widget::ShadowedLabel(LabelRect(m, origin, text_pos2), item.text_1, style, color2, shadow, m.sh);
  eng::GUI::color = eng::Color::White();
  if (!draw_number) return;
  // The number shown is the index itself, so the first cell reads 0.
  widget::ShadowedLabel(LabelRect(m, origin, numb_pos), std::to_string(k), style,
                        eng::Color::White(), shadow, m.sh);
}

// A press on the cell already chosen is reported again, since `k` is not compared with the old
// selection.
void gui_inventory_simple::Pick(int k) {
  widget::PlayPressSound(*this, sound);
  selected = true;
  select_num = k;
}

// Registers the settings, the items and the selection index by name. State rebuilt at run time,
// such as `rect` and `selected`, is not registered.
void gui_inventory_simple::Reflect(eng::TypeBuilder<gui_inventory_simple>& t) {
  t.Field("index", &gui_inventory_simple::index);
  t.Field("slot_size", &gui_inventory_simple::slot_size);
  t.Field("fon_size", &gui_inventory_simple::fon_size);
  t.Field("price_pos", &gui_inventory_simple::price_pos);
  t.Field("numb_pos", &gui_inventory_simple::numb_pos);
  t.Field("text_pos1", &gui_inventory_simple::text_pos1);
  t.Field("text_pos2", &gui_inventory_simple::text_pos2);
  t.Field("slot_step", &gui_inventory_simple::slot_step);
  t.Field("font_size", &gui_inventory_simple::font_size);
  t.Field("shadow_size", &gui_inventory_simple::shadow_size);
  t.Field("scroll_height", &gui_inventory_simple::scroll_height);
  t.Field("scale", &gui_inventory_simple::scale);
  t.Field("scroll_size", &gui_inventory_simple::scroll_size);
  t.Field("icon_scale", &gui_inventory_simple::icon_scale);
  t.Field("depth", &gui_inventory_simple::depth);
  t.Field("back_round_size", &gui_inventory_simple::back_round_size);
  t.Field("scrollPosition", &gui_inventory_simple::scrollPosition);
  t.Field("text_max_size", &gui_inventory_simple::text_max_size);
  t.Field("shadow", &gui_inventory_simple::shadow);
  t.Field("select", &gui_inventory_simple::select);
  t.Field("box", &gui_inventory_simple::box);
  t.Field("box_element", &gui_inventory_simple::box_element);
  t.Field("image_color", &gui_inventory_simple::image_color);
  t.Field("height_scale", &gui_inventory_simple::height_scale);
  t.Field("draw_number", &gui_inventory_simple::draw_number);
  t.Field("flip_vertical", &gui_inventory_simple::flip_vertical);
  t.Field("flip_horizontal", &gui_inventory_simple::flip_horizontal);
  t.Field("scroll_vertical", &gui_inventory_simple::scroll_vertical);
  t.Field("scroll_horizontal", &gui_inventory_simple::scroll_horizontal);
  t.Field("texture", &gui_inventory_simple::texture);
  t.Field("texture_select", &gui_inventory_simple::texture_select);
  t.Field("sound", &gui_inventory_simple::sound);
  t.Field("skin_0", &gui_inventory_simple::skin_0);
  t.Field("gui_style_text", &gui_inventory_simple::gui_style_text);
  t.Field("color", &gui_inventory_simple::color);
  t.Field("color1", &gui_inventory_simple::color1);
  t.Field("color2", &gui_inventory_simple::color2);
  t.Field("objects", &gui_inventory_simple::objects);
  t.Field("select_num", &gui_inventory_simple::select_num);
}
