/*
 * Draws a progress bar with a background, a fill proportional to count_1 out of count_0, and a
 * caption. Update lays out the widget and computes the fill rectangle, which OnGUI then draws, so
 * a changed count shows after the next Update.
 */
#include "gui/gui_bar.h"

#include <algorithm>

#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"

void gui_bar::Update() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::LayoutScale());
  in.proporce = proporce;
  in.center = center;
  widget::Place(in, this);
  // bar_scale is a margin per side in percent of the size: width 200 with bar_scale.x 5 gives 10,
  // leaving 180 inside.
  const float mx = size.x * bar_scale.x * 0.01f;
  const float my = size.y * bar_scale.y * 0.01f;
  rect1 = eng::Rect(rect.x + mx, rect.y + my, FillWidth(size.x - 2 * mx), size.y - 2 * my);
}

float gui_bar::FillWidth(float inner) const {
  // Written as a negation so that NaN is rejected too; it also guarantees the clamp below a valid
  // range. With inner 180, count_0 200 and count_1 50, the result is 45.
  if (!(count_0 > 0)) return 0;
  return inner / count_0 * std::clamp(count_1, 0.0f, count_0);
}

void gui_bar::OnGUI() {
  if (widget::Silenced()) return;
  eng::GUI::depth = depth;
  DrawFill(false);
  // Set after the first DrawFill, which changes the shared GUI colour even when it draws nothing.
  eng::GUI::color = widget::Tint(_color2, alpha2);
  if (const eng::GuiTexture* back = back_.Get(texture_back)) eng::GUI::DrawTexture(rect, back);
  DrawFill(true);
  DrawCaptionOf();
}

void gui_bar::DrawFill(bool on_top) {
  eng::GUI::color = widget::Tint(_color1, alpha1);
  const eng::GuiTexture* fill = fill_.Get(texture);
  // OnGUI calls this before and after the background; front matches just one of the calls, so the
  // fill is drawn once.
  if (fill && front == on_top) eng::GUI::DrawTexture(rect1, fill);
}

// The shadow goes under the caption over the same rectangle, offset.
void gui_bar::DrawCaptionOf() {
  if (!gui_style) return;
  widget::PrepareStyle(*gui_style, font_size, scale, {}, size);
  widget::Caption caption;
  caption.rect = rect;
  caption.shadow = Shadow;
  caption.shadow_offset = widget::ShadowOffset(shadow_size);
  widget::DrawCaption(text, *gui_style, caption);
}

void gui_bar::Reflect(eng::TypeBuilder<gui_bar>& t) {
  t.Field("center", &gui_bar::center);
  t.Field("proporce", &gui_bar::proporce);
  t.Field("Shadow", &gui_bar::Shadow);
  t.Field("front", &gui_bar::front);
  t.Field("shadow_size", &gui_bar::shadow_size);
  t.Field("font_size", &gui_bar::font_size);
  t.Field("alpha1", &gui_bar::alpha1);
  t.Field("alpha2", &gui_bar::alpha2);
  t.Field("bar_scale", &gui_bar::bar_scale);
  t.Field("depth", &gui_bar::depth);
  t.Field("text", &gui_bar::text);
  t.Field("count_0", &gui_bar::count_0);
  t.Field("count_1", &gui_bar::count_1);
  t.Field("texture", &gui_bar::texture);
  t.Field("texture_back", &gui_bar::texture_back);
  t.Field("gui_style", &gui_bar::gui_style);
  t.Field("_color1", &gui_bar::_color1);
  t.Field("_color2", &gui_bar::_color2);
}
