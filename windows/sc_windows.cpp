/*
 * Runs the window table of a map scene and keeps one index, window_index, as the record of what is
 * open. Key presses, buttons and other components end up in OpenWindow, which checks the index,
 * shows the one object, translates its captions, lets the window left behind finish, and then
 * either returns to the HUD or activates the new window's component by name. The entry's switches
 * for camera, HUD and player control are applied last. The overlays, the vote list and the button
 * layout are members of the same class with their bodies in the sibling sources.
 */
#include "windows/sc_windows.h"

#include <array>
#include <string_view>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/canvas.h"
#include "engine/input/input.h"
#include "engine/net/network_view.h"
#include "game_base/game_rules_records.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"
#include "engine/net/remote_calls.h"

namespace {

// The window components whose activation an opening runs: the first one found, in this order.
constexpr std::array<std::string_view, 24> kActivated = {
    "win_work",       "win_spawn",      "win_carshop",           "win_phone",
    "win_house_shop", "win_map",        "win_car_repair",        "win_gas_station",
    "win_bf_personage", "win_objects",  "win_weapon_shop",       "win_racing",
    "win_house",      "win_market",     "win_dialog",            "win_list",
    "win_bonus",      "win_helicopter_repair", "win_winner",     "win_weapon",
    "win_vote",       "win_change_map", "win_killer",            "win_button_opt"};

// Looks a component up by its registered type name, so this code needs no include of the window
// classes. The result is null when the object has no such component, because a dynamic_cast of
// null stays null.
eng::Behaviour* WindowComponent(const eng::Object& window, std::string_view type) {
  return dynamic_cast<eng::Behaviour*>(window.GetComponent(type));
}

// References in the window table and the scene fields may be empty, and this lets the callers pass
// them without a test of their own.
void SetActive(eng::Object* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ClassWinText::Reflect(eng::TypeBuilder<ClassWinText>& t) {
  t.Field("text", &ClassWinText::text);
  t.Field("text_index", &ClassWinText::text_index);
}

void ClassWinButton::Reflect(eng::TypeBuilder<ClassWinButton>& t) {
  t.Field("button", &ClassWinButton::button);
  t.Field("text_index", &ClassWinButton::text_index);
}

void ClassWinLabel::Reflect(eng::TypeBuilder<ClassWinLabel>& t) {
  t.Field("label", &ClassWinLabel::label);
  t.Field("text_index", &ClassWinLabel::text_index);
}

void ClassWindow::Reflect(eng::TypeBuilder<ClassWindow>& t) {
  t.Field("name", &ClassWindow::name);
  t.Field("window", &ClassWindow::window);
  t.Field("camera", &ClassWindow::camera);
  t.Field("input", &ClassWindow::input);
  t.Field("controll", &ClassWindow::controll);
  t.Field("vote", &ClassWindow::vote);
  t.Field("text", &ClassWindow::text);
  t.Field("button", &ClassWindow::button);
  t.Field("label", &ClassWindow::label);
}

void ClassWinHelp::Reflect(eng::TypeBuilder<ClassWinHelp>& t) {
  t.Field("transf", &ClassWinHelp::transf);
  t.Field("label", &ClassWinHelp::label);
  t.Field("label2", &ClassWinHelp::label2);
}

void ClassVoteStream::Reflect(eng::TypeBuilder<ClassVoteStream>& t) {
  t.Field("count", &ClassVoteStream::count);
  t.Field("voted", &ClassVoteStream::voted);
}

// Vote sends through the view fetched here and counts locally while there is none. The saved
// button layout is applied once, before the first frame is handled.
void sc_windows::Start() {
  network_view = GetComponent<eng::network_view>();
  LoadButtonOpt();
}

void sc_windows::Update() {
  TakeKeys();
  TickOverlays(runtime().time().delta_time());
}

// The branches form one chain, so a frame acts on at most one key. That matters for Tab, which
// opens the map from the HUD and closes it again: with two separate tests, a single release would
// open window 6 and return to 0 in the same frame.
void sc_windows::TakeKeys() {
  // Escape opens the in-game menu from the HUD and leaves any other window; O arranges the HUD,
  // Q picks a weapon, T opens the chat and Tab the map.
  if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) {
    // With match rules in the scene, Escape on the HUD is handed to the match's own menu and the
    // window table is left alone. Without them it opens window 19, and from any window other than
    // the HUD it goes back to 0.
    MatchRules* match = MatchRules::Of(script_network.Get());
    if (window_index == kHud && match) return match->OpenMenu();
    OpenWindow(window_index == kHud ? kMenu : kHud);
  } else if (window_index == kHud && eng::Input::GetKeyUp(eng::KeyCode::O)) {
    OpenWindow(kButtonOptions);
  } else if (window_index == kHud && eng::Input::GetKeyUp(eng::KeyCode::Q)) {
    OpenWindow(kWeaponChoice);
  } else if (window_index == kHud && eng::Input::GetKeyUp(eng::KeyCode::T)) {
    OpenWindow(kChat);
  } else if (window_index == kHud && eng::Input::GetKeyUp(eng::KeyCode::Tab)) {
    OpenWindow(kMap);
  } else if (window_index == kMap && eng::Input::GetKeyUp(eng::KeyCode::Tab)) {
    OpenWindow(kHud);
  }
}

// The pointer goes into the window vector, so it must not be kept across a change to that vector.
const ClassWindow* sc_windows::current_window() const {
  return InTable(window_index) ? &window[window_index] : nullptr;
}

// A missing entry counts as the HUD being shown, so a scene with an empty table still has its
// controls. vote_window_open takes the opposite default and answers false.
bool sc_windows::HudShown() const {
  const ClassWindow* w = current_window();
  return !w || w->input;
}

bool sc_windows::vote_window_open() const {
  const ClassWindow* w = current_window();
  return w && w->vote;
}

void sc_windows::DefaultWindow() {
  OpenWindow(kHud);
}

// The order of the steps matters: the index is checked before anything changes, the window left
// behind is remembered before window_index is overwritten, and the new object is active before its
// component's Activate runs. Opening the window that is already open goes through the same steps
// again.
void sc_windows::OpenWindow(int _index) {
  if (!InTable(_index)) {
    // Callers pass the indices of the table; a bad one (a peer's, a save's) changes nothing.
    eng::Log::Warn("sc_windows: window ", _index, " is not in the window table of ",
                   window.size(), " entries; ignored");
    return;
  }
  // Runs before window_index is touched, because in a scene without a loadout window it carries
  // out the whole opening itself and may call OpenWindow again for the HUD.
  if (PlayWithoutLoadout(_index)) return;
  // LeaveButtonOptions and BackToHud both depend on which window was left, which is lost after the
  // next line.
  const int previous = window_index;
  window_index = _index;
  ShowOnly(_index);
  const ClassWindow& entry = window[_index];
  TranslateCaptions(entry);
  LeaveButtonOptions(previous);
  // Index 0 is the only value that gets here below 1, since negative ones were turned away above.
  // The HUD has no component to activate.
  if (_index < 1) {
    BackToHud(previous);
  } else if (eng::Object* ob = entry.window.Get()) {
    Activate(*ob);
  }
  ApplySwitches(&entry);
}

// Walks the whole table, so it also corrects a window that something else left visible. Entries
// that shared one object would overwrite each other, the later entry deciding.
void sc_windows::ShowOnly(int index) {
  for (size_t i = 0; i < window.size(); ++i) {
    SetActive(window[i].window.Get(), static_cast<int>(i) == index);
  }
}

// Writes straight into the text of the listed controls, using whatever text_0 holds at this
// moment. It runs on each opening, so a window picks up changed texts the next time it is opened.
void sc_windows::TranslateCaptions(const ClassWindow& entry) const {
  const sc_language* table = script_language.Get();
  // Before the table has loaded its texts the captions wait for the next opening.
  if (!table || table->text_0.empty()) return;
  for (const ClassWinText& t : entry.text) {
    if (eng::UiText* text = t.text.Get()) table->Read(table->text_0, t.text_index, text->text);
  }
  for (const ClassWinButton& b : entry.button) {
    if (gui_button2* button = b.button.Get()) {
      table->Read(table->text_0, b.text_index, button->text);
    }
  }
  for (const ClassWinLabel& l : entry.label) {
    if (gui_label* label = l.label.Get()) table->Read(table->text_0, l.text_index, label->text);
  }
}

// Does something only when the window left behind carries win_button_opt. Reopening that same
// window therefore sends DeActivate first and Activate afterwards. The range check is needed
// because window_index is a scene field and may start outside the table.
void sc_windows::LeaveButtonOptions(int previous) {
  if (!InTable(previous)) return;
  const eng::Object* ob = window[previous].window.Get();
  eng::Behaviour* options = ob ? WindowComponent(*ob, "win_button_opt") : nullptr;
  if (options) options->CallMethod("DeActivate");
}

// Drops the vehicle and factory that the closed window was working with, saves, and hides the help
// panel. Going from window 4 to 0 saves, going from 3 to 0 does not, and opening the HUD while it
// is already open saves as well.
void sc_windows::BackToHud(int previous) {
  script_vehicle = nullptr;
  script_factory = nullptr;
  // The spawn point window hands over to play without a save.
  if (previous != kSpawn && script_network) script_network->Save();
  OpenWindowHelp(0, 0, std::nullopt, std::nullopt);
}

// Stops at the first name in kActivated that the object carries, so an object with two listed
// components has only the earlier one activated. A new window component has to be added to that
// array and must register a method called Activate, as win_bf_personage does.
void sc_windows::Activate(eng::Object& window_object) {
  for (std::string_view type : kActivated) {
    if (eng::Behaviour* component = WindowComponent(window_object, type)) {
      component->CallMethod("Activate");
      return;
    }
  }
}

// The input and gui objects follow the same flag, so the touch controls and the HUD drawing appear
// and vanish together. The entry must not be null.
void sc_windows::ApplySwitches(const ClassWindow* entry) {
  SetActive(camera.Get(), entry->camera);
  SetActive(input.Get(), entry->input);
  SetActive(gui.Get(), entry->input);
  if (script_player) script_player->controll_local = entry->controll;
}

// Returns true when the opening has been dealt with here and OpenWindow must stop. That happens
// for window 10 alone, and only with a network object present and no win_bf_personage on the
// window.
bool sc_windows::PlayWithoutLoadout(int index) {
  if (index != kLoadout || !script_network) return false;
  const eng::Object* ob = window[index].window.Get();
  if (ob && WindowComponent(*ob, "win_bf_personage")) return false;
  // The loadout stays the open window until the character is in play; the play button would do
  // this with its first offer.
  window_index = index;
  // The model has to be chosen before the spawn call that follows, as it is stored in the network
  // object's current_man.
  ChooseTeamCharacter(*script_network);
  script_network->SpawnMe(false, -1);
  const sc_man* man = script_network->script_man.Get();
  // A character that is missing or dead leaves window_index at 10 and the objects as they were.
  // When play does begin, the HUD is entered from 10, not from 3, so BackToHud saves.
  if (man && !man->death) OpenWindow(kHud);
  return true;
}

// Takes the first model of the team's country. Without a country, or with an empty model list, the
// earlier current_man is kept.
void sc_windows::ChooseTeamCharacter(WorldRules& network) {
  const ClassCountry* c = network.TeamCountry(network.player_current_info.team);
  if (c && !c->man.empty()) network.current_man = c->man.front();
}

void sc_windows::ShowWeapon() {
  if (script_player) script_player->ShowWeapon();
}

void sc_windows::ButReload() {
  if (script_player) script_player->ButReload();
}

void sc_windows::AddMoney(int _money) {
  if (script_network) script_network->AddMoney(_money, 0, true, true, 10000);
}

// The names given here are the ones other code uses to reach members, for example through
// CallMethod. network_view and vote_actors are left out: Start fills the first, and the second is
// built up as votes arrive.
void sc_windows::Reflect(eng::TypeBuilder<sc_windows>& t) {
  t.Field("script_language", &sc_windows::script_language);
  t.Field("script_network", &sc_windows::script_network);
  t.Field("script_player", &sc_windows::script_player);
  t.Field("script_game", &sc_windows::script_game);
  t.Field("script_info", &sc_windows::script_info);
  t.Field("script_radar", &sc_windows::script_radar);
  t.Field("class_input", &sc_windows::class_input);
  t.Field("minimap", &sc_windows::minimap);
  t.Field("minimap_parent", &sc_windows::minimap_parent);
  t.Field("camera", &sc_windows::camera);
  t.Field("input", &sc_windows::input);
  t.Field("gui", &sc_windows::gui);
  t.Field("but_challenge", &sc_windows::but_challenge);
  t.Field("input_all", &sc_windows::input_all);
  t.Field("input_man", &sc_windows::input_man);
  t.Field("input_man_info", &sc_windows::input_man_info);
  t.Field("window", &sc_windows::window);
  t.Field("window_help", &sc_windows::window_help);
  t.Field("helper", &sc_windows::helper);
  t.Field("baner", &sc_windows::baner);
  t.Field("opt_button", &sc_windows::opt_button);
  t.Field("window_index", &sc_windows::window_index);
  t.Field("helper_index", &sc_windows::helper_index);
  t.Field("window_help_index", &sc_windows::window_help_index);
  t.Field("baner_index", &sc_windows::baner_index);
  t.Field("type_index", &sc_windows::type_index);
  t.Field("car_shop_type", &sc_windows::car_shop_type);
  t.Field("vote_stream", &sc_windows::vote_stream);
  t.Field("dialog", &sc_windows::dialog);
  t.Field("player_dialog", &sc_windows::player_dialog);
  t.Field("call", &sc_windows::call);
  t.Field("baner_timer", &sc_windows::baner_timer);
  t.Field("window_help_timer", &sc_windows::window_help_timer);
  t.Method("OpenWindow", &sc_windows::OpenWindow);
  t.Method("DefaultWindow", &sc_windows::DefaultWindow);
  t.Method("OpenHelper", &sc_windows::OpenHelper);
  t.Method("OpenBaner", &sc_windows::OpenBaner);
  t.Method("ShowWeapon", &sc_windows::ShowWeapon);
  t.Method("ButReload", &sc_windows::ButReload);
  t.Method("AddMoney", &sc_windows::AddMoney);
  t.Method("Vote", &sc_windows::Vote);
  // What other peers may call: the vote of a player, counted by the master client.
  eng::net::AllowRemoteCalls<sc_windows>({{"VoteRpc", eng::net::CallSender::kAnyone}});
  // The name has to stay the same as the string Vote passes to RPC and the one in the allowed list
  // above.
  t.Method("VoteRpc", &sc_windows::VoteRpc);
  t.Method("LoadButtonOpt", &sc_windows::LoadButtonOpt);
  t.Method("DefaultButtonOpt", &sc_windows::DefaultButtonOpt);
  t.Method("ResetSaveButton", &sc_windows::ResetSaveButton);
  t.Method("OpenButtonOptions", &sc_windows::OpenButtonOptions);
}
