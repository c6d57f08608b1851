// The window machine's per-frame pass: captions from the translation table, the press flags of
// the current window's controls, the values copied into the settings model, the keys and the
// automatic-creation test mode.
#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/input/input.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "game_base/sc_info.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_maps.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_slider.h"
#include "gui/gui_tumbler.h"
#include "text/lookup.h"

namespace {

using eng::SavedSettings;

// Row numbers in two different lists of the translation table: 17 and 11 are looked up in text_0,
// 6 in menu, so they cannot be swapped for one another.
constexpr int kBackText = 17;
constexpr int kContinueText = 11;
constexpr int kTrainingText = 6;

// Whether the button's one-shot press is up; clears it so that one touch acts once.
bool Take(gui_button2* b) { return b && widget::TakeDownPress(b); }

// Works for every widget kind with an assignable text member, so labels, buttons, boxes and
// tumblers share it. A null widget is skipped, which lets callers pass references without testing
// them first.
template <class T>
void Caption(T* widget, const std::string& text) {
  if (widget) widget->text = text;
}

// Callers that copy into the settings model pass the model's own current value as the fallback, so
// a missing widget leaves its setting unchanged.
bool ToggleOn(const gui_tumbler* t, bool fallback) { return t ? t->locked : fallback; }
int SliderValue(const gui_slider* s, int fallback) { return s ? s->value : fallback; }

}  // namespace

// The test of script_menu is the precondition of the steps below, several of which dereference it
// unchecked. window_num is compared afresh before each step, so if a step's ActivateWindow changes
// it, a later test in the same frame sees the new value.
void sc_menu_new::Update() {
  if (!script_menu) return;
  CaptionBackButtons();
  PollBackButtons();
  ShowMoney();
  if (window_num == kMain) StepMain();
  if (window_num == kLanguage) StepLanguage();
  if (window_num == kOptions) StepOptions();
  if (window_num == kMatch) StepMatch();
  if (window_num == kMaps) StepMaps();
  if (window_num == kModes) StepModes();
  if (window_num == kRoomList) StepRoomList();
  StepAnyWindow();
  StepOpenWeaponSkin();
  if (window_num == kWeaponSkin) StepWeaponSkin();
  if (window_num == kTraining) StepTraining();
  StepKeys();
  StepAutoCreate();
}

void sc_menu_new::CaptionBackButtons() {
  // Read again each frame, so a new language needs no notification. This pass runs before
  // StepLanguage, so the back buttons show a newly picked language one frame later.
  const std::string back = Text(&sc_language::text_0, kBackText);
  for (gui_button2* b : {button_back_lang.Get(), button_back_sp.Get(), button_back_mp.Get(),
                         button_back_opt.Get(), button_back_wn.Get(), button_back_map.Get(),
                         button_back_mod.Get(), button_back_rank.Get(),
                         button_back_training.Get(), button_back_money_plus.Get()}) {
    Caption(b, back);
  }
}

// The back buttons of the options and modes windows are left out on purpose: StepOptions must
// apply the settings before leaving, and StepModes goes back to the maps, not to the main window.
void sc_menu_new::PollBackButtons() {
  bool back = false;
  for (gui_button2* b : {button_back_money_plus.Get(), button_back_training.Get(),
                         button_back_rank.Get(), button_back_map.Get(), button_back_lang.Get(),
                         button_back_sp.Get(), button_back_mp.Get(), button_back_wn.Get()}) {
    // Take has to stand on the left of the ||. The other way round, one hit would short-circuit
    // the remaining calls and leave their press flags up for a later frame.
    back = Take(b) || back;
  }
  if (back) ActivateWindow(kMain, true);
}

void sc_menu_new::ShowMoney() {
  const sc_info* info = script_info.Get();
  if (!info) return;
  const std::string money = std::to_string(info->menu_money);
  Caption(lab_money.Get(), money);
  Caption(lab_money_skin.Get(), money);
}

void sc_menu_new::StepMain() {
  sc_menu& model = *script_menu.Get();
  if (const gui_mobile_label* name = lab_name.Get()) model.profile_name = sc_menu::CleanName(name->text);
  if (const gui_mobile_label* game = lab_game_name.Get()) model.room_name = sc_menu::CleanName(game->text);
  const sc_language* table = script_language.Get();
  // The slot number doubles as the window number, and the caption sits one row lower: slot 3 opens
  // window 3, kLanguage, and shows row 2 of the menu list. Without a table or a matching row the
  // button keeps the caption it has.
  for (size_t i = 1; i < button.size(); ++i) {
    gui_button2* b = button[i].Get();
    if (!b) continue;
    if (Take(b)) ActivateWindow(static_cast<int>(i), true);
    const std::string* text =
        table ? text_table::FindText(table->menu, table->language, static_cast<int>(i) - 1)
              : nullptr;
    if (text) b->text = *text;
  }
}

void sc_menu_new::StepLanguage() {
  sc_language* table = script_language.Get();
  if (!table) return;
  for (size_t i = 0; i < lang_button.size(); ++i) {
    gui_button2* b = lang_button[i].Get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    // The colour is set before the press is handled, so the button just pressed turns green only
    // on the next frame.
    b->normalColor = index == table->language ? eng::Color{0, 1, 0, 1} : eng::Color{1, 1, 1, 1};
    if (Take(b)) {
      // The table changes at once for the captions that follow, while the saved setting keeps the
      // choice beyond this object.
      table->language = index;
      SavedSettings::SetInt("language", index);
    }
    if (const auto name = table->LanguageName(index)) b->text = std::string(*name);
  }
}

// The widgets are copied into the model before the back button is polled, so ApplyOpt works on the
// values shown in the frame of the press.
void sc_menu_new::StepOptions() {
  CaptionOptions();
  CopyOptions();
  if (!Take(button_back_opt.Get())) return;
  script_menu.Get()->ApplyOpt();
  ActivateWindow(kMain, true);
  // Leaving the options leads on to the training window only while this key is absent. Its
  // presence counts, not its value, and StepAnyWindow writes it too, so a player who has already
  // opened training by its button is not sent there again.
  if (SavedSettings::HasKey("show_training")) return;
  SavedSettings::SetInt("show_training", 1);
  ActivateWindow(kTraining, true);
}

void sc_menu_new::CaptionOptions() {
  const auto menu_text = [this](int id) { return Text(&sc_language::menu_text, id); };
  Caption(lab_volume.Get(), menu_text(5));
  Caption(lab_volume_music.Get(), menu_text(6));
  // Two neighbouring presets share one quality name: slider values 1 and 2 give presets 0 and 1,
  // both name 0, while 3 and 4 give name 1.
  const int preset = SliderValue(slider_quality.Get(), 1) - 1;
  Caption(lab_quality.Get(), menu_text(7) + " - " + Text(&sc_language::quality, preset / 2));
  Caption(lab_sensitivity.Get(), menu_text(8));
  Caption(tumb_shadows.Get(), menu_text(9));
  Caption(tumb_end_round_sound.Get(), menu_text(16));
  Caption(tumb_radio.Get(), menu_text(18));
  Caption(tumb_double_click.Get(), menu_text(4));
}

void sc_menu_new::CopyOptions() {
  sc_menu& m = *script_menu.Get();
  // The slider counts from 1 and presets from 0. The + 1 in the fallback cancels the - 1, so
  // without a slider preset 3 becomes 4 and then 3 again.
  quality_num = SliderValue(slider_quality.Get(), m.opt_class_quality + 1) - 1;
  m.opt_class_quality = quality_num;
  m.opt_volume = SliderValue(slider_volume.Get(), m.opt_volume);
  m.opt_music_volume = SliderValue(slider_volume_music.Get(), m.opt_music_volume);
  m.opt_sensitivity = SliderValue(slider_sensitivity.Get(), m.opt_sensitivity);
  m.opt_aim = ToggleOn(tumb_aim.Get(), m.opt_aim);
  m.opt_fps = ToggleOn(tumb_fps.Get(), m.opt_fps);
  m.opt_end_round_sound = ToggleOn(tumb_end_round_sound.Get(), m.opt_end_round_sound);
  m.opt_radio = ToggleOn(tumb_radio.Get(), m.opt_radio);
  m.opt_60fps = ToggleOn(tumb_60fps.Get(), m.opt_60fps);
  m.opt_shadows = ToggleOn(tumb_shadows.Get(), m.opt_shadows);
  m.opt_double_click = ToggleOn(tumb_double_click.Get(), m.opt_double_click);
}

// All match settings reach the model before the play button is polled, so the delayed start finds
// the values that were on screen when it was pressed.
void sc_menu_new::StepMatch() {
  CaptionMatch();
  sc_menu& m = *script_menu.Get();
  m.max_players = SliderValue(slider_max_player.Get(), m.max_players);
  m.max_bots = SliderValue(slider_max_bots.Get(), m.max_bots);
  m.bot_difficulty = SliderValue(slider_bot_difficulty.Get(), m.bot_difficulty);
  m.friendly_fire = ToggleOn(tumb_friendlifire.Get(), m.friendly_fire);
  m.drop_weapon = ToggleOn(tumb_drop_weapon.Get(), m.drop_weapon);
  m.tps = ToggleOn(tumb_tps.Get(), m.tps);
  // The vehicles rule sits in the match settings, so its toggle is copied here.
  m.vehicles = ToggleOn(tumb_vehicles.Get(), m.vehicles);
  if (!Take(button_play_game.Get())) return;
  ActivateWindow(kLoading, true);
  PlayAfterLoading();
}

void sc_menu_new::CaptionMatch() {
  const auto menu_text = [this](int id) { return Text(&sc_language::menu_text, id); };
  Caption(lab_max_player.Get(), menu_text(2));
  Caption(lab_max_bots.Get(), menu_text(10));
  const int difficulty = SliderValue(slider_bot_difficulty.Get(), 1);
  Caption(lab_bot_difficulty.Get(), menu_text(13) + " - " + BotDifficultyText(difficulty));
  Caption(button_play_game.Get(), menu_text(1));
  Caption(tumb_friendlifire.Get(), menu_text(12));
  Caption(tumb_drop_weapon.Get(), menu_text(14));
  Caption(tumb_tps.Get(), menu_text(15));
  Caption(tumb_vehicles.Get(), menu_text(11));
}

void sc_menu_new::PlayAfterLoading() {
  // The method is named by a string, so renaming StartGame would not be caught by the compiler.
  // The delay of 2 outlasts the 0.5 window swap, which gives the loading window time to appear.
  if (sc_menu* model = script_menu.Get()) model->Invoke("StartGame", kStartDelay);
}

void sc_menu_new::StepMaps() {
  const std::string next = Text(&sc_language::text_0, kContinueText);
  Caption(button_continue_map.Get(), next);
  // This button belongs to the modes step, which does not caption it; its text is set here, in the
  // window that leads there.
  Caption(button_continue_mod.Get(), next);
  if (!Take(button_continue_map.Get())) return;
  SelectMap(inventory_maps ? inventory_maps.Get()->select_num : 0);
  ActivateWindow(kModes, false);
}

void sc_menu_new::StepModes() {
  gui_inventory_simple* list = inventory_mods.Get();
  if (Take(button_continue_mod.Get())) {
    const int k = list ? list->select_num : 0;
    // The list yields a position, which current_map.mods turns into a mode value: with modes 2 and
    // 5, position 1 stores 5. For a position outside the list the press is used up, the model
    // keeps its mode and the window stays.
    if (k >= 0 && static_cast<size_t>(k) < current_map.mods.size()) {
      script_menu.Get()->mod = static_cast<int>(current_map.mods[static_cast<size_t>(k)]);
      ActivateWindow(kMatch, false);
    }
  }
  if (Take(button_back_mod.Get())) ActivateWindow(kMaps, false);
  // The flag is lowered before the info is shown, so one selection refreshes it once, not every
  // frame.
  if (list && list->selected) {
    list->selected = false;
    ShowModInfo();
  }
}

// Window 2: the create button and the column headers; the multiplayer screens hook in here.
void sc_menu_new::StepRoomList() {
  const sc_menu& model = *script_menu.Get();
  std::string create = Text(&sc_language::menu_text, 0);
  // With virtual_studio at 2 and the text "Create", the caption reads "VS(2)Create"; below 1 there
  // is no prefix.
  if (model.virtual_studio >= 1) create = "VS(" + std::to_string(model.virtual_studio) + ")" + create;
  Caption(button_create_game.Get(), create);
  // Despite its name, Error must return true for the maps to open. Take comes first, so the check
  // runs only on a press.
  if (Take(button_create_game.Get()) && script_menu.Get()->Error(true)) {
    ActivateWindow(kMaps, false);
  }
  for (size_t i = 0; i < box_servers.size(); ++i) {
    Caption(box_servers[i].Get(), Text(&sc_language::menu_servers, static_cast<int>(i)));
  }
  // The timer grows only while this window is current. Nothing in this step lowers it, so past 1
  // CheckInternet is called each frame until connect_timer is set back elsewhere.
  connect_timer += runtime().time().delta_time();
  if (connect_timer > 1) CheckInternet();
}

void sc_menu_new::StepAnyWindow() {
  if (Take(button_rank.Get())) {
    // The window is entered without its entry action, so the list is filled here first.
    LoadRankMenu();
    ActivateWindow(kRanks, false);
  }
  const std::string training = Text(&sc_language::menu, kTrainingText);
  Caption(button_training.Get(), training);
  Caption(button_training_play.Get(), training);
  if (!Take(button_training.Get())) return;
  SavedSettings::SetInt("show_training", 1);
  ActivateWindow(kTraining, false);
}

void sc_menu_new::StepTraining() {
  Caption(box_training_info.Get(), Text(&sc_language::menu_text, 19));
  if (!Take(button_training_play.Get())) return;
  const sc_info* info = script_info.Get();
  // Index 15 needs a catalogue of at least 16 maps. With fewer, the press is used up and the
  // training window stays.
  if (!info || info->map.size() <= static_cast<size_t>(kTrainingMap)) return;
  current_map = info->map[kTrainingMap];
  script_menu.Get()->LoadTrainingParams();
  ActivateWindow(kLoading, true);
  PlayAfterLoading();
}

// ---- keys and the automatic-creation test mode ----

void sc_menu_new::StepKeys() {
  if (eng::Input::GetKeyDown(eng::KeyCode::A)) {
    const int on = SavedSettings::GetInt("auto_create_game") == 1 ? 0 : 1;
    SavedSettings::SetInt("auto_create_game", on);
    auto_create_game = on == 1;
  }
  if (eng::Input::GetKeyDown(eng::KeyCode::M)) {
    const int modes = script_info ? static_cast<int>(script_info.Get()->mod.size()) : 0;
    // Steps through the catalogue's modes and wraps: with 4 modes, a stored 3 becomes 4 and is
    // saved as 0. With no catalogue it is always 0. The chosen map may offer fewer modes, which
    // AutoSelectMod allows for.
    const int next = SavedSettings::GetInt("auto_create_mod") + 1;
    SavedSettings::SetInt("auto_create_mod", next >= modes ? 0 : next);
  }
}

// Switching the test mode off stops the timer without clearing it, so switching it on again
// resumes from the time already counted.
void sc_menu_new::StepAutoCreate() {
  if (!auto_create_game) return;
  ac_timer += runtime().time().delta_time();
  if (ac_timer <= kAutoCreateSeconds) return;
  ac_timer = 0;
  AutoCreateNext();
}

// Advances one window per interval: main, room list, maps, modes, automatic creation, loading. A
// failed check in the room list is simply tried again after the next interval. In any other window
// nothing happens, so the sequence waits there.
void sc_menu_new::AutoCreateNext() {
  switch (window_num) {
    case kMain:
      ActivateWindow(kRoomList, true);
      break;
    case kRoomList:
      if (script_menu.Get()->Error(true)) ActivateWindow(kMaps, false);
      break;
    case kMaps:
      ActivateWindow(kModes, false);
      AutoSelectMap();
      break;
    case kModes:
      ActivateWindow(kAutoCreate, true);
      AutoSelectMod();
      break;
    case kAutoCreate:
      ActivateWindow(kLoading, true);
      PlayAfterLoading();
      break;
    default:
      break;
  }
}

// A random visible map; the last catalogue map is never drawn.
void sc_menu_new::AutoSelectMap() {
  const int catalogue = script_info ? static_cast<int>(script_info.Get()->map.size()) : 0;
  // The catalogue cap bites only when every map is visible: 16 of 16 gives a bound of 15, while 12
  // visible of 16 gives 12. A bound of 0 or less selects position 0 without drawing.
  const int bound = std::min(catalogue - 1, static_cast<int>(visible_maps_.size()));
  SelectMap(bound > 0 ? runtime().random().Range(0, bound) : 0);
}

void sc_menu_new::AutoSelectMod() {
  const int k = SavedSettings::GetInt("auto_create_mod");
  // The stored number is a position in this map's own modes: 5 on a map with 3 modes falls back to
  // the first. The second test covers a map with no modes, where even 0 is out of range and the
  // model keeps its mode.
  const size_t pick = k >= 0 && static_cast<size_t>(k) < current_map.mods.size() ? k : 0;
  if (pick < current_map.mods.size()) {
    script_menu.Get()->mod = static_cast<int>(current_map.mods[pick]);
  }
}
