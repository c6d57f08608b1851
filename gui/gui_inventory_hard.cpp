/*
 * Draws a scrolling grid of item cells with pictures, price and three captions, and records which
 * one was pressed. OnGUI measures first, and Measure also stores `rect` and `temp_scroll_size` in
 * the object, where the background, the cells and the drag scrolling in Update read them. Cells
 * are numbered row by row, and that number is also the index into `objects`. `scrollPosition` is
 * shared by dragging in Update and the scroll view in OnGUI.
 */
#include "gui/gui_inventory_hard.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"

// Has to stand ahead of the first use that would instantiate the template for this enum, or the
// program is ill-formed.
template <>
struct eng::EnumNames<gui_inventory_hard::EnumAxis> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"none", 0}, {"width", 1}, {"height", 2}}};
};

// The pixel measures of one pass.
struct gui_inventory_hard::Cells {
  float G = 0, B = 0;     // units across and down
  float fw = 0, fh = 0;   // frame
  float sw = 0, sh2 = 0;  // slot
  float st = 0, sh = 0;   // picture inset, label shadow
  widget::GridShape grid;
};

void gui_inventory_hard::Update() {
  UpdateScroll();
}

// Clears the list together with the index and scroll that refer to it, so a new list starts at its
// first item and at the top. `selected` is left as it was.
void gui_inventory_hard::Reset() {
  objects = {};
  select_num = 0;
  scrollPosition = {};
}

void gui_inventory_hard::UpdateScroll() {
  // Works on the area left by the latest GUI pass. The bar strips are cut off the right and
  // bottom, which keeps them out of the drag area.
  const eng::Rect visible(rect.x, rect.y, rect.width - temp_scroll_size.x,
                          rect.height - temp_scroll_size.y);
  scrollPosition.y = widget::DragScroll(update_scroll, visible, scrollPosition.y);
}

gui_inventory_hard::Cells gui_inventory_hard::Measure() {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const float u = widget::LayoutScale();
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  Cells m;
  // With `width` or `height` both directions use the same screen side, so equal fractions give
  // square frames: at 1920 by 1080, a `fon_size` of 0.1 by 0.1 is 192 by 192 for `width`, but 192
  // by 108 for `none`.
  m.G = axis == EnumAxis::height ? h : w;
  m.B = axis == EnumAxis::width ? w : h;
  m.fw = fon_size.x * m.G;
  m.fh = fon_size.y * m.B;
  // Both slot sides use the vertical unit, so a slot with equal fractions is square whatever the
  // axis.
  m.sw = slot_size.x * m.B;
  m.sh2 = slot_size.y * m.B;
  // At 1920 by 1080 one unit of `slot_step` is 1.5 pixels.
  m.st = slot_step * (w + h) * 0.0005f;
  m.sh = shadow_size * (w + h) * 0.0005f;
  m.grid = widget::ShapeOf(scale);
  temp_scroll_size = {scroll_size * u, scroll_size * u};
  // The bar's width is added to the width and taken from the height.
  rect = eng::Rect(pos.x * w, pos.y * h, sc.x * w + temp_scroll_size.x,
                   sc.y * h - temp_scroll_size.y);
  return m;
}

void gui_inventory_hard::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  // Comes before DrawBackground, which would otherwise use the rectangle of the previous pass.
  const Cells m = Measure();
  DrawBackground();
  if (gui_style_text && gui_style_text->word_wrap) {
    // With word wrap on, captions wrap within a box given as a share of the slot, not of the whole
    // frame.
    gui_style_text->fixed_width = m.sw * text_max_size.x;
    gui_style_text->fixed_height = m.sh2 * text_max_size.y;
  }
  widget::UseSkin(skin_0);
  const widget::ScrollBars& bars = widget::ScrollBarsOf(eng::GUI::CurrentSkin(), temp_scroll_size);
  const eng::Rect content(0, 0, m.fw * scale.x, m.fh * scale.y);
  // Storing the result keeps the scroll from one pass to the next; cell coordinates from here to
  // EndScrollView count from the content's corner.
  scrollPosition = eng::GUI::BeginScrollView(rect, scrollPosition, content, false, false,
                                             bars.horizontal, bars.vertical);
  for (int r = 0; r < m.grid.rows; ++r) {
    for (int c = 0; c < m.grid.columns; ++c) DrawCell(m, c, r, r * m.grid.columns + c);
  }
  // Inside the scroll view, so the button moves with the content.
  DrawCornerButton(m);
  eng::GUI::EndScrollView();
}

void gui_inventory_hard::DrawBackground() {
  const float u = widget::LayoutScale();
  const float mx = back_round_size.x * u, my = back_round_size.y * u;
  const eng::Rect back(rect.x - mx, rect.y - my, rect.width + 2 * mx, rect.height + 2 * my);
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    eng::GUI::DrawTexture(back, picture);
  } else if (skin_0 && box) {
    // The box style is passed explicitly because OnGUI puts `skin_0` in force only after the
    // background is drawn.
    eng::GUI::Box(back, eng::GUIContent(), skin_0->box);
  }
}

void gui_inventory_hard::DrawCell(const Cells& m, int c, int r, int k) {
  const eng::Rect cell(static_cast<float>(c) * m.fw, static_cast<float>(r) * m.fh, m.fw, m.fh);
  // Cells scrolled out of view get neither button nor pictures, which keeps long lists cheap. The
  // key below is the grid number and not a running count, so skipping cells does not renumber the
  // others.
  if (!widget::Visible(cell, scrollPosition, rect.size())) return;
  const widget::CellScope key(k);
  // The button still takes presses when `box_element` is off; only its look is hidden.
  if (!box_element) eng::GUI::color = eng::Color(0, 0, 0, 0);
  const bool pressed = eng::GUI::Button(cell, eng::GUIContent());
  eng::GUI::color = eng::Color::White();
  // The grid may hold more cells than items: with 5 objects in 2 rows of 4, cells 5 to 7 show only
  // their button, and going on would index past the end.
  if (k >= static_cast<int>(objects.size())) return;
  DrawItem(m, cell, k);
  if (!select) return;
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  if (k == select_num && highlight) eng::GUI::DrawTexture(cell, highlight);
  // With `can_selected` off the highlight still shows, but presses change nothing.
  if (!pressed || !can_selected) return;
  widget::PlayPressSound(*this, sound);
  select_num = k;
  selected = true;
}

void gui_inventory_hard::DrawItem(const Cells& m, const eng::Rect& cell, int k) {
  ClassISObjectHard& item = objects[static_cast<size_t>(k)];
  if (image_color) eng::GUI::color = item.color;
  // Runs before DrawCell tests for the highlight, so after the list shrinks from 7 items to 4 a
  // selection of 6 becomes 3 and the last item is marked.
  select_num = std::min(select_num, static_cast<int>(objects.size()) - 1);
  const float pw = m.sw - 2 * m.st, ph = m.sh2 - 2 * m.st;
  if (const eng::GuiTexture* image = item.image_picture.Get(item.image)) {
    eng::GUI::DrawTexture(eng::Rect(m.st + cell.x, m.st + cell.y, pw, ph), image);
  }
  if (const eng::GuiTexture* image2 = item.image2_picture.Get(item.image2)) {
    eng::GUI::DrawTexture(eng::Rect(cell.x + m.fw - pw + m.st, m.st + cell.y, pw, ph), image2);
  }
  // Ends the item's tint, so the highlight drawn later by DrawCell does not take it on.
  eng::GUI::color = eng::Color::White();
  DrawTexts(m, item, cell);
}

void gui_inventory_hard::DrawTexts(const Cells& m, const ClassISObjectHard& item,
                                   const eng::Rect& cell) {
  if (!gui_style_text) return;
  eng::GUIStyle& style = *gui_style_text;
  const auto at = [&](const eng::Vector2& offset, float width, float height) {
    // Offsets are tenths of the screen units, not of the cell: 0.5 across at a unit of 1920 is 96
    // pixels, whatever the frame size.
    return eng::Rect(cell.x + offset.x * m.G * 0.1f, cell.y + offset.y * m.B * 0.1f, width,
                     height);
  };
  // The price and the captions share one style object, so the size is set for the price first and
  // set again before the captions.
  style.font_size = widget::ListFontSize(font_size * font_size_price);
  if (item.price > 0) {
    widget::ShadowedLabel(at(price_pos, m.sw, m.sh2), std::to_string(item.price), style, color,
                          shadow, m.sh);
  }
  style.font_size = widget::ListFontSize(font_size);
  // Chooses between the item's own caption colours and the list's common ones; the price uses
  // `color` either way.
  const bool own = element_color;
  widget::ShadowedLabel(at(text_pos_0, m.fw, m.fh), item.text_0, style,
                        own ? item.color_text_0 : color_0, shadow, m.sh);
  widget::ShadowedLabel(at(text_pos_1, m.fw, m.fh), item.text_1, style,
                        own ? item.color_text_1 : color_1, shadow, m.sh);
  widget::ShadowedLabel(at(text_pos_2, m.fw, m.fh), item.text_2, style,
                        own ? item.color_text_2 : color_2, shadow, m.sh);
  eng::GUI::color = eng::Color::White();
}

void gui_inventory_hard::DrawCornerButton(const Cells& m) {
  const eng::GuiTexture* picture = button_picture_.Get(texture_button);
  if (!picture) return;
  // Starts at the right edge of the columns, level with the last row: 3 columns of 200 and 4 rows
  // of 100 put a 100 by 100 button at (600, 300).
  const eng::Rect at(m.fw * scale.x, m.fh * (scale.y - 1), m.fh, m.fh);
  eng::GUI::SetNextControlID("corner");
  // Assigned anew on each pass that finds the picture, so unlike `selected` a press is not held
  // until someone clears it.
  button_pressed = eng::GUI::Button(at, eng::GUIContent(picture));
}

// `selected`, `button_pressed` and the measured `rect` and `temp_scroll_size` are not registered;
// Measure rewrites the last two on every drawn pass.
void gui_inventory_hard::Reflect(eng::TypeBuilder<gui_inventory_hard>& t) {
  t.Field("index", &gui_inventory_hard::index);
  t.Field("slot_size", &gui_inventory_hard::slot_size);
  t.Field("fon_size", &gui_inventory_hard::fon_size);
  t.Field("price_pos", &gui_inventory_hard::price_pos);
  t.Field("text_pos_0", &gui_inventory_hard::text_pos_0);
  t.Field("text_pos_1", &gui_inventory_hard::text_pos_1);
  t.Field("text_pos_2", &gui_inventory_hard::text_pos_2);
  t.Field("slot_step", &gui_inventory_hard::slot_step);
  t.Field("font_size", &gui_inventory_hard::font_size);
  t.Field("font_size_price", &gui_inventory_hard::font_size_price);
  t.Field("shadow_size", &gui_inventory_hard::shadow_size);
  t.Field("scroll_height", &gui_inventory_hard::scroll_height);
  t.Field("scale", &gui_inventory_hard::scale);
  t.Field("scroll_size", &gui_inventory_hard::scroll_size);
  t.Field("depth", &gui_inventory_hard::depth);
  t.Field("back_round_size", &gui_inventory_hard::back_round_size);
  t.Field("scrollPosition", &gui_inventory_hard::scrollPosition);
  t.Field("text_max_size", &gui_inventory_hard::text_max_size);
  t.Field("shadow", &gui_inventory_hard::shadow);
  t.Field("select", &gui_inventory_hard::select);
  t.Field("can_selected", &gui_inventory_hard::can_selected);
  t.Field("box", &gui_inventory_hard::box);
  t.Field("box_element", &gui_inventory_hard::box_element);
  t.Field("image_color", &gui_inventory_hard::image_color);
  t.Field("element_color", &gui_inventory_hard::element_color);
  t.Field("axis", &gui_inventory_hard::axis);
  t.Field("texture", &gui_inventory_hard::texture);
  t.Field("texture_select", &gui_inventory_hard::texture_select);
  t.Field("texture_button", &gui_inventory_hard::texture_button);
  t.Field("sound", &gui_inventory_hard::sound);
  t.Field("skin_0", &gui_inventory_hard::skin_0);
  t.Field("gui_style_text", &gui_inventory_hard::gui_style_text);
  t.Field("color", &gui_inventory_hard::color);
  t.Field("color_0", &gui_inventory_hard::color_0);
  t.Field("color_1", &gui_inventory_hard::color_1);
  t.Field("color_2", &gui_inventory_hard::color_2);
  t.Field("objects", &gui_inventory_hard::objects);
  t.Field("select_num", &gui_inventory_hard::select_num);
}
