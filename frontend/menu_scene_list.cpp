/*
 * Draws a title, a message line and a two-column grid of scene buttons on each OnGUI call. A
 * pressed button loads the scene whose name it shows, so the entries must be loadable scene names.
 */
#include "frontend/menu_scene_list.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/input/screen.h"
#include "frontend/sc_menu.h"

namespace {

constexpr float kButtonWidth = 260, kButtonHeight = 44, kGap = 8, kColumns = 2;
constexpr float kTop = 170;

}  // namespace

void menu_scene_list::OnGUI() {
  const auto width = static_cast<float>(eng::Screen::width());
  DrawTitle(width);
  DrawButtons(width);
}

void menu_scene_list::DrawTitle(float width) {
  // A copy of the skin's style, so the larger font does not leak into other labels.
  eng::GUIStyle big = eng::GUI::CurrentSkin().label;
  big.font_size = 48;
  big.font_style = eng::FontStyle::Bold;
  big.alignment = eng::TextAnchor::MiddleCenter;
  eng::GUI::Label({0, 40, width, 64}, title, big);
  eng::GUIStyle line = eng::GUI::CurrentSkin().label;
  line.alignment = eng::TextAnchor::MiddleCenter;
  line.font_size = 18;
  const std::string message =
      menu && !menu.Get()->menu_log.empty() ? menu.Get()->menu_log : "Choose a map";
  eng::GUI::Label({0, 110, width, 30}, message, line);
}

void menu_scene_list::DrawButtons(float width) {
  // Centres the grid: two buttons and one gap take 528, so a width of 1280 gives 376.
  const float left = (width - kColumns * kButtonWidth - (kColumns - 1) * kGap) * 0.5f;
  for (size_t i = 0; i < scenes.size(); ++i) {
    // The casts give whole-number division: button 3 falls in column 1, row 1, at x = left + 268
    // and y = 222.
    const auto column = static_cast<float>(i % static_cast<size_t>(kColumns));
    const auto row = static_cast<float>(i / static_cast<size_t>(kColumns));
    const eng::Rect r(left + column * (kButtonWidth + kGap), kTop + row * (kButtonHeight + kGap),
                      kButtonWidth, kButtonHeight);
    if (eng::GUI::Button(r, scenes[i])) runtime().LoadScene(scenes[i]);
  }
}

void menu_scene_list::Reflect(eng::TypeBuilder<menu_scene_list>& t) {
  t.Field("title", &menu_scene_list::title);
  t.Field("scenes", &menu_scene_list::scenes);
  t.Field("menu", &menu_scene_list::menu);
}
