/*
 * Shows the chat log in a scrolling panel. Update places the panel and, at the first chat line,
 * puts one blank entry in `element`; OnGUI takes that list purely as an on switch and draws the
 * text from the log that WorldRules holds. The skin, tint and layout groups set for the pass are
 * put back in reverse order before it ends.
 */
#include "gui/gui_massage.h"

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "game_base/game_rules_records.h"
#include "game_base/window_opener.h"
#include "game_base/world_rules.h"
#include "gui/widget.h"
#include "gui/widget_fields.h"

void gui_massage::Update() {
  log_view::Layout(transform(), &temp_position, &temp_scale);
  if (element.empty() && HasChat()) Activate();
}

bool gui_massage::HasChat() const {
  // With no `script_windows` the log counts as empty, and OnGUI skips DrawLog on the same test.
  const WorldRules* network = script_windows ? WorldRules::Of(*this) : nullptr;
  return network && !network->ChatLog().empty();
}

void gui_massage::Activate() {
  // Repeated calls add nothing, and no code here takes the entry out again, so an emptied log
  // leaves the view on.
  if (element.empty()) element.emplace_back();
}

void gui_massage::OnGUI() {
  if (widget::Silenced() || element.empty() || !skin_0) return;
  eng::GUI::depth = depth;
  const eng::GUIStyle style = log_view::LineStyle(*skin_0, font_size);
  // A copy of the skin with the bar width, so that the shared skin keeps its own.
  view_skin_ = *skin_0;
  // On a screen 1280 wide, a `scroll_width` of 0.1 gives a bar of 128; track and thumb share it.
  const float bar = scroll_width * static_cast<float>(widget::ScreenWidth());
  view_skin_.vertical_scrollbar.fixed_width = bar;
  view_skin_.vertical_scrollbar_thumb.fixed_width = bar;
  eng::GUISkin* old_skin = eng::GUI::skin;
  eng::GUI::skin = &view_skin_;
  eng::GUILayout::BeginArea(eng::Rect(temp_position, temp_scale));
  eng::GUILayout::BeginVertical();
  // The view fills the panel: a vertical group is only as tall as what it holds, and a scroll
  // view given no size in it would have no room.
  scroll = eng::GUILayout::BeginScrollView(
      scroll, {eng::GUILayout::Width(temp_scale.x), eng::GUILayout::Height(temp_scale.y)});
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = widget::Tint(color, alpha);
  if (script_windows) DrawLog(style);
  eng::GUI::color = old;
  eng::GUILayout::EndScrollView();
  eng::GUILayout::EndVertical();
  eng::GUILayout::EndArea();
  eng::GUI::skin = old_skin;
}

void gui_massage::DrawLog(const eng::GUIStyle& style) {
  const WorldRules* network = WorldRules::Of(*this);
  if (!network) return;
  for (const ClassLog& line : network->ChatLog()) {
    // `step` is a fraction of the panel height: 0.05 in a panel 400 high passes 20.
    log_view::Line(line.text, eng::Color::White(), style, view_skin_, step * temp_scale.y);
  }
}

void gui_massage::Reflect(eng::TypeBuilder<gui_massage>& t) {
  t.Field("script_windows", &gui_massage::script_windows);
  t.Field("depth", &gui_massage::depth);
  t.Field("alpha", &gui_massage::alpha);
  t.Field("font_size", &gui_massage::font_size);
  t.Field("step", &gui_massage::step);
  t.Field("scroll_width", &gui_massage::scroll_width);
  t.Field("color", &gui_massage::color);
  t.Field("skin_0", &gui_massage::skin_0);
  t.Field("element", &gui_massage::element);
  t.Field("scroll", &gui_massage::scroll);
  t.Method("Activate", &gui_massage::Activate);
}
