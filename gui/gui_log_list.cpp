/*
 * Draws log lines with the automatic layout inside a fixed pixel panel. The update computes the
 * panel, the GUI pass opens it and adds one boxed line per record, and the `log_view` helpers hold
 * the steps that need no list object.
 */
#include "gui/gui_log_list.h"

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "gui/widget.h"
#include "gui/widget_fields.h"

namespace log_view {

void Layout(const eng::Transform& transform, eng::Vector2* position, eng::Vector2* scale) {
  const float w = static_cast<float>(widget::ScreenWidth());
  const float h = static_cast<float>(widget::ScreenHeight());
  *position = {transform.local_position().x * w, transform.local_position().y * h};
  *scale = {transform.local_scale().x * w, transform.local_scale().y * h};
}

eng::GUIStyle LineStyle(const eng::GUISkin& skin, float font_size) {
  // A copy, so the skin's own label keeps its font size.
  eng::GUIStyle style = skin.label;
  // Whole-number division: 1920 × 1080 gives 3000 / 300 = 10, and a `font_size` of 1 then makes
  // 20.
  const int unit = (widget::ScreenWidth() + widget::ScreenHeight()) / 300;
  style.font_size = static_cast<int>((font_size + 1) * static_cast<float>(unit));
  return style;
}

void Line(const std::string& text, const eng::Color& colour, const eng::GUIStyle& style,
          const eng::GUISkin& skin, float space) {
  eng::GUILayout::BeginHorizontal(skin.box);
  // Copied again for each line, so one line's colour does not pass to the next.
  eng::GUIStyle coloured = style;
  coloured.normal.text_color = colour;
  eng::GUILayout::Label(eng::GUIContent(text), coloured);
  eng::GUILayout::EndHorizontal();
  eng::GUILayout::Space(space);
}

}  // namespace log_view

void gui_log_list::Update() {
  log_view::Layout(transform(), &temp_position, &temp_scale);
}

void gui_log_list::OnGUI() {
  // The skin is dereferenced below, so a list without one draws nothing.
  if (widget::Silenced() || element.empty() || !skin_0) return;
  eng::GUI::depth = depth;
  const eng::GUIStyle style = log_view::LineStyle(*skin_0, font_size);
  widget::UseSkin(skin_0);
  // The GUI colour is shared by all widgets; it is put back after the area closes.
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = widget::Tint(color, alpha);
  eng::GUILayout::BeginArea(eng::Rect(temp_position, temp_scale));
  eng::GUILayout::BeginVertical();
  for (const ClassGLS& line : element) {
    // A `step` of 0.02 in a panel 500 pixels high leaves 10 pixels after each line.
    log_view::Line(line.text, line.color, style, *skin_0, step * temp_scale.y);
  }
  eng::GUILayout::EndVertical();
  eng::GUILayout::EndArea();
  eng::GUI::color = old;
}

void ClassGLS::Reflect(eng::TypeBuilder<ClassGLS>& t) {
  t.Field("text", &ClassGLS::text);
  t.Field("text_shadow", &ClassGLS::text_shadow);
  t.Field("color", &ClassGLS::color);
}

void gui_log_list::Reflect(eng::TypeBuilder<gui_log_list>& t) {
  t.Field("depth", &gui_log_list::depth);
  t.Field("alpha", &gui_log_list::alpha);
  t.Field("font_size", &gui_log_list::font_size);
  t.Field("step", &gui_log_list::step);
  t.Field("color", &gui_log_list::color);
  t.Field("skin_0", &gui_log_list::skin_0);
  t.Field("element", &gui_log_list::element);
}
