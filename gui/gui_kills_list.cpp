#include "gui/gui_kills_list.h"

#include <algorithm>
#include <memory>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/screen.h"
#include "gui/widget.h"

namespace {

const eng::GuiTexture* White() {
  static const std::unique_ptr<eng::GuiTexture> white = eng::GuiTexture::Solid(eng::Color::White());
  return white.get();
}

}  // namespace

void gui_kills_list::OnGUI() {
  if (widget::Silenced() || element.empty()) return;
  const float sw = static_cast<float>(eng::Screen::width());
  const float sh = static_cast<float>(eng::Screen::height());
  const float h = std::max(line_height * sh, 8.0f);
  const float icon_w = 2 * h;
  const float total = width * sw;
  const float name_w = std::max((total - icon_w) / 2, 0.0f);
  const float left = right * sw - total;
  eng::GUIStyle killer = eng::GUI::CurrentSkin().label;
  killer.font_size = static_cast<int>(h * 0.6f);
  killer.rich_text = false;
  killer.alignment = eng::TextAnchor::MiddleRight;
  eng::GUIStyle victim = killer;
  victim.alignment = eng::TextAnchor::MiddleLeft;
  const eng::Color old_color = eng::GUI::color;
  float y = top * sh;
  for (const ClassGKL_Element& line : element) {
    eng::GUI::color = eng::Color(0, 0, 0, 0.35f);
    eng::GUI::DrawTexture(eng::Rect(left, y, total, h - 2), White());
    eng::GUI::color = old_color;
    killer.normal.text_color = line.color1;
    eng::GUI::Label(eng::Rect(left, y, name_w - 4, h), line.text1, killer);
    if (!line.texture.empty()) {
      const eng::GuiTexture* icon = runtime().resources().Load<eng::GuiTexture>(line.texture);
      if (icon) {
        eng::GUI::DrawTexture(eng::Rect(left + name_w, y + 1, icon_w, h - 4), icon,
                              eng::ScaleMode::ScaleToFit);
      }
    }
    victim.normal.text_color = line.color2;
    eng::GUI::Label(eng::Rect(left + name_w + icon_w + 4, y, name_w - 4, h), line.text2, victim);
    y += h;
  }
  eng::GUI::color = old_color;
}

void ClassGKL_Element::Reflect(eng::TypeBuilder<ClassGKL_Element>& t) {
  t.Field("texture", &ClassGKL_Element::texture);
  t.Field("text1", &ClassGKL_Element::text1);
  t.Field("text2", &ClassGKL_Element::text2);
  t.Field("color1", &ClassGKL_Element::color1);
  t.Field("color2", &ClassGKL_Element::color2);
}

void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>& t) {
  t.Field("element", &gui_kills_list::element);
  t.Field("right", &gui_kills_list::right);
  t.Field("top", &gui_kills_list::top);
  t.Field("width", &gui_kills_list::width);
  t.Field("line_height", &gui_kills_list::line_height);
}
