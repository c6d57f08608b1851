// The settings model's own windows, drawn inside the server list's area: 0 the name and what's
// new, 2 the options, 10 the match settings, and the button bar that switches between them.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "frontend/sc_menu.h"
#include "game_base/sc_info.h"

namespace {

using L = eng::GUILayout;

const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Leaves the colour white rather than what it was before, so a caller with its own tint must set
// it again.
void Heading(const char* text) {
  eng::GUI::color = kYellow;
  L::Label(text);
  eng::GUI::color = kWhite;
}

// The tint follows the value passed in, so a click changes the result at once but the colour only
// on the next draw.
bool Toggle(bool value, const char* text, float height) {
  eng::GUI::color = value ? kWhite : kGrey;
  const bool out = L::Toggle(value, text, {L::Height(height)});
  eng::GUI::color = kWhite;
  return out;
}

// A labelled slider, known by its label; the value is cut to an integer when stored.
int Slider(const std::string& label, int value, int lo, int hi) {
  L::Label(label + std::to_string(value));
  // The text above changes with the number during a drag, while the bare label stays the same and
  // keeps the slider's identity. Sliders drawn together therefore need different labels.
  eng::GUI::SetNextControlID(label);
  // The cut drops the fraction, 4.9 giving 4, so the highest number is reached only at the very
  // end of the slider.
  return static_cast<int>(L::HorizontalSlider(static_cast<float>(value), static_cast<float>(lo),
                                              static_cast<float>(hi)));
}

}  // namespace

void sc_menu::DrawWindow0(float width) {
  L::BeginVertical();
  L::BeginHorizontal(eng::GUI::CurrentSkin().box);
  L::Label("Name");
  L::EndHorizontal();
  L::Space(width / 30);
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  L::Label("WHAT'S NEW");
  for (const ClassWatsNew& entry : wats_new) {
    L::Label(entry.text);
    L::BeginHorizontal();
    // Image entries are drawn as their text, side by side in one row under the news entry.
    for (const std::string& image : entry.image) L::Label(image);
    L::EndHorizontal();
  }
  L::EndVertical();
  L::EndVertical();
}

void sc_menu::DrawWindow2(float width, float height) {
  const float h = height / 10;
  L::BeginVertical();
  // Handled before the controls are drawn, so the sliders and toggles below already read whatever
  // the two calls put in the option fields.
  if (L::Button("Default", {L::Height(h)})) {
    DefaultOpt();
    StartOpt();
  }
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  Heading("GRAPHICS");
  opt_quality = Slider("Graphics quality ", opt_quality, 0, 5);
  L::BeginHorizontal();
  opt_hight_quality = Toggle(opt_hight_quality, "Use Hight Quality", h);
  opt_fps = Toggle(opt_fps, "FPS", h);
  L::EndHorizontal();
  L::BeginHorizontal();
  opt_muzzle_flash = Toggle(opt_muzzle_flash, "Muzzle Flash", h);
  opt_bullet_impact = Toggle(opt_bullet_impact, "Bullet Impact", h);
  L::EndHorizontal();
  L::EndVertical();
  L::Space(width / 30);
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  Heading("CONTROLS");
  opt_sensitivity = Slider("Sensitivity ", opt_sensitivity, 1, 100);
  opt_double_click = Toggle(opt_double_click, "Double Click Fire", h);
  opt_aim = Toggle(opt_aim, "AIM", h);
  L::EndVertical();
  L::Space(width / 30);
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  Heading("VOLUME");
  opt_volume = Slider("Volume ", opt_volume, 1, 100);
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  opt_music_volume = Slider("Music Volume ", opt_music_volume, 1, 100);
  L::EndVertical();
  opt_end_round_sound = Toggle(opt_end_round_sound, "End Round Sound", h);
  L::EndVertical();
  L::EndVertical();
}

// Draws the match settings straight from the model's fields and writes each control's result back
// at once, so there is no separate confirm step before StartGame reads them.
void sc_menu::DrawWindow10(float width, float height) {
  const float h = height / 10;
  L::BeginHorizontal(eng::GUI::CurrentSkin().box);
  eng::GUI::SetNextControlID("match_room_name");
  room_name = L::TextField(room_name, kMatchNameLength, {L::Height(height / 15)});
  // StartGame runs in the middle of the layout. It sees the name as edited on the line above, but
  // the sliders and toggles below still hold their values from the previous draw. The groups
  // opened here are closed afterwards whether or not the start was refused.
  if (L::Button("Start Game", {L::Width(width / 5), L::Height(h)})) StartGame();
  L::EndHorizontal();
  L::BeginHorizontal();
  // Both sides come from the height, which makes the area square: a height of 700 gives 500 by
  // 500.
  scroll_1 = L::BeginScrollView(scroll_1, {L::Width(height / 1.4f), L::Height(height / 1.4f)});
  L::EndScrollView();
  L::BeginVertical();
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  max_players = Slider("Max Players ", max_players, 1, 16);
  L::EndVertical();
  L::BeginVertical(eng::GUI::CurrentSkin().box);
  max_bots = Slider("Bots ", max_bots, 0, 16) % 256;
  L::EndVertical();
  const sc_info* info = script_info.Get();
  // The mode is an index into the catalogue and may lie outside it, or the catalogue may be
  // absent; the box then shows "Mod - " with nothing after it.
  const bool known = info && mod >= 0 && mod < static_cast<int>(info->mod.size());
  L::Box("Mod - " + (known ? ModEnumName(info->mod[static_cast<size_t>(mod)].mod) : std::string()));
  L::Space(width / 30);
  auto_balance = Toggle(auto_balance, "Auto Balance", h);
  friendly_fire = Toggle(friendly_fire, "Friendly Fire", h);
  draw_names = Toggle(draw_names, "Draw Names", h);
  vehicles = Toggle(vehicles, "Vehicles", h);
  L::EndVertical();
  L::EndHorizontal();
}

void sc_menu::DrawButtonBar(float height) {
  L::BeginHorizontal();
  for (size_t i = 0; i < button.size(); ++i) {
    // The index keeps buttons with equal names apart; each push needs its pop, also after a click.
    eng::GUI::PushID(static_cast<int>(i));
    if (L::Button(button[i].name, {L::Height(height / 10)})) {
      // The window is switched before the button's function runs, so a function that changed
      // `window` would have the last word.
      window = button[i].window;
      Function(button[i].function);
    }
    eng::GUI::PopID();
  }
  L::EndHorizontal();
}

// Numbers other than 1, 2 and 3 do nothing, which suits a button that only switches windows. The
// choice made by 1 or 2 decides later whether StartGame creates a room.
void sc_menu::Function(int index) {
  if (index == 3) runtime().Quit();
  if (index == 1) multiplayer = true;
  if (index == 2) multiplayer = false;
}
