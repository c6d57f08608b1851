/*
 * Draws the list of rows in immediate mode, each row from a set of rectangles computed from its
 * index alone. OnGUI works out the values shared by all rows, the font size and shadow offset,
 * then lets each row draw its box, its picture and its two names in that order, so that later
 * parts lie on top. Loaded pictures are kept by row position between passes, and `current_` tells
 * the row drawing which one to use.
 */
#include "gui/gui_kills_list.h"

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

// The position marks the left edge and vertical centre of row 0, and later rows follow downwards
// one pitch apart. With h = 1000, y = 0.2, a pitch of 0.1 and `slot_step` 0.8, row 2 is centred at
// 200 + 2 × 100 = 400 and its box of 80 pixels starts at 360.
gui_kills_list::Slot gui_kills_list::SlotOf(int i, float w, float h) const {
  const float x0 = transform().local_position().x * w;
  const float y0 = transform().local_position().y * h;
  const float width = slot_size.x * w;
  const float pitch = slot_size.y * h;
  const float tall = pitch * slot_step;
  const float c = x0 + width / 2;
  const float yc = y0 + pitch * static_cast<float>(i);
  const float top = yc - tall / 2;
  const float k = tall * weapon_scale;
  Slot s;
  s.box = {x0, top, width, tall};
  // The picture area is twice as wide as it is high and centred in the box; `weapon_scale` 1 makes
  // it as high as the box.
  s.picture = {c - k, yc - k / 2, 2 * k, k};
  // With `text_offset` 0 the name areas are centred on the box's left and right edges; a larger
  // offset pushes both outwards. For a box from 100 to 300 the killer's area is 0 to 200 and the
  // victim's 200 to 400.
  s.killer = {x0 - width / 2 - width * text_offset, top, width, tall};
  s.victim = {c + width * text_offset, top, width, tall};
  return s;
}

void gui_kills_list::OnGUI() {
  if (widget::Silenced() || element.empty()) return;
  eng::GUI::depth = depth;
  widget::UseSkin(skin_0);
  const float w = static_cast<float>(widget::ScreenWidth());
  const float h = static_cast<float>(widget::ScreenHeight());
  // The screen part is a whole-number division, so the size grows in steps: 1280 × 720 gives 2000
  // / 300 = 6, and `font_size` 1 makes that (1 + 1) × 6 = 12.
  const int font = static_cast<int>((font_size + 1) * static_cast<float>((widget::ScreenWidth() +
                                                                          widget::ScreenHeight()) /
                                                                         300));
  const float shade = widget::ShadowOffset(shadow_size);
  // Has to match the row count before drawing, as DrawRow indexes it without a check. Slots belong
  // to positions, so after a row is removed a slot may be asked for a different path.
  pictures_.resize(element.size());
  const eng::Color old = eng::GUI::color;
  for (size_t i = 0; i < element.size(); ++i) {
    current_ = i;
    DrawRow(element[i], SlotOf(static_cast<int>(i), w, h), font, shade);
  }
  eng::GUI::color = old;
}

void gui_kills_list::DrawRow(const ClassGKL_Element& row, const Slot& slot, int font,
                             float shade) {
  eng::GUI::color = widget::Tint(color, alpha);
  eng::GUI::Box(slot.box, eng::GUIContent());
  // A row whose picture is not available keeps its box and names.
  if (const eng::GuiTexture* picture = pictures_[current_].Get(row.texture)) {
    eng::GUI::color = widget::Tint(weapon_color, alpha);
    eng::GUI::DrawTexture(slot.picture, picture, eng::ScaleMode::ScaleToFit);
  }
  if (gui_style_text) {
    // The style is copied, so the computed font size does not leak into the configured one. Each
    // name has its own style, and a name without one is not drawn.
    eng::GUIStyle style = *gui_style_text;
    style.font_size = font;
    DrawName(row.text1, slot.killer, style, row.color1, shade);
  }
  if (gui_style_text1) {
    eng::GUIStyle style = *gui_style_text1;
    style.font_size = font;
    DrawName(row.text2, slot.victim, style, row.color2, shade);
  }
}

void gui_kills_list::DrawName(const std::string& name, const eng::Rect& at, eng::GUIStyle style,
                              const eng::Color& colour, float shade) const {
  if (shadow) {
    // The shadow shares the feed's alpha, so it fades together with the name, and it is drawn
    // first to lie underneath.
    style.normal.text_color = eng::Color(0, 0, 0, alpha);
    eng::GUI::color = eng::Color::White();
    eng::GUI::Label(eng::Rect(at.x + shade, at.y + shade, at.width, at.height), name, style);
  }
  style.normal.text_color = widget::Tint(colour, alpha);
  // The text colour sits in the style; the global tint is set to white so that the box or weapon
  // colour does not multiply into it.
  eng::GUI::color = eng::Color::White();
  eng::GUI::Label(at, name, style);
}

void ClassGKL_Element::Reflect(eng::TypeBuilder<ClassGKL_Element>& t) {
  t.Field("texture", &ClassGKL_Element::texture);
  t.Field("text1", &ClassGKL_Element::text1);
  t.Field("text2", &ClassGKL_Element::text2);
  t.Field("color1", &ClassGKL_Element::color1);
  t.Field("color2", &ClassGKL_Element::color2);
}

// Registers the look and the rows; the picture cache and `current_` are working state and stay
// out.
void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>& t) {
  t.Field("depth", &gui_kills_list::depth);
  t.Field("alpha", &gui_kills_list::alpha);
  t.Field("font_size", &gui_kills_list::font_size);
  t.Field("shadow_size", &gui_kills_list::shadow_size);
  t.Field("text_offset", &gui_kills_list::text_offset);
  t.Field("weapon_scale", &gui_kills_list::weapon_scale);
  t.Field("slot_step", &gui_kills_list::slot_step);
  t.Field("slot_size", &gui_kills_list::slot_size);
  t.Field("shadow", &gui_kills_list::shadow);
  t.Field("color", &gui_kills_list::color);
  t.Field("weapon_color", &gui_kills_list::weapon_color);
  t.Field("skin_0", &gui_kills_list::skin_0);
  t.Field("gui_style_text", &gui_kills_list::gui_style_text);
  t.Field("gui_style_text1", &gui_kills_list::gui_style_text1);
  t.Field("element", &gui_kills_list::element);
}
