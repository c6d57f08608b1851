#include "gui/gui_log_list.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/input/screen.h"
#include "gui/widget.h"

void gui_log_list::OnGUI() {
  if (widget::Silenced() || element.empty()) return;
  const float sw = static_cast<float>(eng::Screen::width());
  const float sh = static_cast<float>(eng::Screen::height());
  const float h = std::max(line_height * sh, 8.0f);
  eng::GUIStyle style = eng::GUI::CurrentSkin().label;
  style.font_size = static_cast<int>(h * 0.7f);
  style.alignment = eng::TextAnchor::MiddleLeft;
  eng::GUIStyle shadow = style;
  shadow.rich_text = false;
  shadow.normal.text_color = eng::Color(0, 0, 0, 0.8f);
  float top = y * sh;
  for (const ClassGLS& line : element) {
    const eng::Rect rect(x * sw, top, width * sw, h);
    const std::string& plain = line.text_shadow.empty() ? line.text : line.text_shadow;
    eng::GUI::Label(eng::Rect(rect.x + 1, rect.y + 1, rect.width, rect.height), plain, shadow);
    style.normal.text_color = line.color;
    eng::GUI::Label(rect, line.text, style);
    top += h;
  }
}

void ClassGLS::Reflect(eng::TypeBuilder<ClassGLS>& t) {
  t.Field("text", &ClassGLS::text);
  t.Field("text_shadow", &ClassGLS::text_shadow);
  t.Field("color", &ClassGLS::color);
}

void gui_log_list::Reflect(eng::TypeBuilder<gui_log_list>& t) {
  t.Field("element", &gui_log_list::element);
  t.Field("x", &gui_log_list::x);
  t.Field("y", &gui_log_list::y);
  t.Field("width", &gui_log_list::width);
  t.Field("line_height", &gui_log_list::line_height);
}
