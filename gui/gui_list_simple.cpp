/*
 * Draws every line of `element` from top to bottom in a scroll view, over an optional background
 * picture. The GUI pass computes the pixel sizes and hands each line to a helper that draws its
 * box, shadow, text and highlight in that order, so later layers cover earlier ones. The helper
 * changes the shared GUI colour and the list's own text style as it goes, so each line sets them
 * anew.
 */
#include "gui/gui_list_simple.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "gui/list_drawing.h"

void gui_list_simple::Reset() {
  element = {};
  select_num = 0;
  scrollPosition = {};
}

void gui_list_simple::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  const eng::Rect view(pos.x * w, pos.y * h, scroll_size.x * w + sc.x * w,
                       scroll_size.y * h + sc.y * h);
  const eng::Vector2 m(back_round_size.x * w, back_round_size.y * h);
  // Drawn before the scroll view opens, so it lies behind the lines and does not move with them.
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    eng::GUI::DrawTexture(
        eng::Rect(view.x - m.x, view.y - m.y, view.width + 2 * m.x, view.height + 2 * m.y),
        picture);
  }
  // The scroll bars below are taken from the current skin, so the list's own skin has to be in
  // place first.
  widget::UseSkin(skin_0);
  const eng::Vector2 line(slot_size.x * w, slot_size.y * h);
  const auto n = static_cast<float>(element.size());
  const widget::ScrollBars& bars =
      widget::ScrollBarsOf(eng::GUI::CurrentSkin(), {scroll_size.x * w, scroll_size.y * h});
  // The content is as wide as the lines are high together.
  scrollPosition = eng::GUI::BeginScrollView(view, scrollPosition,
                                             eng::Rect(0, 0, line.x * n, line.y * n), false, false,
                                             bars.horizontal, bars.vertical);
  const float sh = widget::ShadowOffset(shadow_size);
  for (int i = 0; i < static_cast<int>(element.size()); ++i) DrawLine(i, line, sh);
  eng::GUI::EndScrollView();
}

void gui_list_simple::DrawLine(int i, const eng::Vector2& line, float sh) {
  const float y = static_cast<float>(i) * line.y;
  eng::GUI::color = eng::Color(color.r, color.g, color.b, alpha);
  eng::GUI::Box(eng::Rect(0, y + line.y / 10, line.x, line.y * 0.8f), eng::GUIContent());
  // Keeps the highlight on the last line when the list has become shorter than the selection.
  select_num = std::min(select_num, static_cast<int>(element.size()) - 1);
  const ClassGLS& gls = element[static_cast<size_t>(i)];
  if (gui_style_text) {
    eng::GUIStyle& style = *gui_style_text;
    style.font_size = widget::ListFontSize(font_size);
    style.normal.text_color = eng::Color(gls.color.r, gls.color.g, gls.color.b, 1);
    if (shadow) {
      eng::GUI::color = eng::Color::Black();
      // A line may bring its own text for the shadow; without one, the shadow repeats the line's
      // text.
      const std::string& text = gls.text_shadow.empty() ? gls.text : gls.text_shadow;
      eng::GUI::Label(eng::Rect(sh, y + sh, line.x, line.y), text, style);
    }
    // Undoes the box tint and the shadow's black, so the label shows the line's own colour and
    // `alpha` fades only the box.
    eng::GUI::color = eng::Color::White();
    eng::GUI::Label(eng::Rect(0, y, line.x, line.y), gls.text, style);
  }
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  if (highlight && i == select_num) eng::GUI::DrawTexture(eng::Rect(0, y, line.x, line.y), highlight);
}

void gui_list_simple::Reflect(eng::TypeBuilder<gui_list_simple>& t) {
  t.Field("depth", &gui_list_simple::depth);
  t.Field("alpha", &gui_list_simple::alpha);
  t.Field("font_size", &gui_list_simple::font_size);
  t.Field("shadow_size", &gui_list_simple::shadow_size);
  t.Field("slot_size", &gui_list_simple::slot_size);
  t.Field("scroll_size", &gui_list_simple::scroll_size);
  t.Field("back_round_size", &gui_list_simple::back_round_size);
  t.Field("scrollPosition", &gui_list_simple::scrollPosition);
  t.Field("shadow", &gui_list_simple::shadow);
  t.Field("texture", &gui_list_simple::texture);
  t.Field("texture_select", &gui_list_simple::texture_select);
  t.Field("sound", &gui_list_simple::sound);
  t.Field("color", &gui_list_simple::color);
  t.Field("skin_0", &gui_list_simple::skin_0);
  t.Field("gui_style_text", &gui_list_simple::gui_style_text);
  t.Field("element", &gui_list_simple::element);
  t.Field("select_num", &gui_list_simple::select_num);
  t.Field("select_index", &gui_list_simple::select_index);
}
