#include "windows/sc_windows.h"

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game_base/game_rules_records.h"
#include "game_base/world_rules.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"

void ClassWindow::Reflect(eng::TypeBuilder<ClassWindow>& t) {
  t.Field("name", &ClassWindow::name);
  t.Field("window", &ClassWindow::window);
  t.Field("controll", &ClassWindow::controll);
  t.Field("vote", &ClassWindow::vote);
}

void ClassHelpPanel::Reflect(eng::TypeBuilder<ClassHelpPanel>& t) {
  t.Field("panel", &ClassHelpPanel::panel);
  t.Field("label", &ClassHelpPanel::label);
  t.Field("label2", &ClassHelpPanel::label2);
}

void sc_windows::Update() {
  UpdateHelpTimers(runtime().time().delta_time());
}

void sc_windows::UpdateHelpTimers(float dt) {
  for (size_t i = 1; i < help.size(); ++i) {
    ClassHelpPanel& h = help[i];
    if (h.timer <= 0) continue;
    h.timer -= dt;
    if (h.timer <= 0 && h.panel) h.panel->SetActive(false);
  }
}

const ClassWindow* sc_windows::current_window() const {
  if (window_index < 0 || window_index >= static_cast<int>(window.size())) return nullptr;
  return &window[window_index];
}

bool sc_windows::vote_window_open() const {
  const ClassWindow* w = current_window();
  return w && w->vote;
}

void sc_windows::OpenWindow(int index) {
  const int previous = window_index;
  window_index = index;
  for (size_t i = 0; i < window.size(); ++i) {
    if (eng::Object* ob = window[i].window.Get()) ob->SetActive(static_cast<int>(i) == index);
  }
  if (const ClassWindow* w = current_window(); w && script_player) {
    script_player->controll_local = w->controll;
  }
  // Without a loadout window in the table the player goes into play at once with the current
  // loadout; the HUD comes back once a character is in play.
  if (index == kLoadout && (index >= static_cast<int>(window.size()) || !window[index].window) &&
      script_network) {
    ChooseTeamCharacter(*script_network);
    script_network->SpawnMe(false, -1);
    const sc_man* man = script_network->script_man.Get();
    if (man && !man->death) OpenWindow(kHud);
    return;
  }
  if (index != kHud) return;
  script_vehicle = nullptr;
  script_factory = nullptr;
  if (previous != kSpawn && script_network) script_network->Save();
  OpenWindowHelp(0, 0, std::nullopt, std::nullopt);
}

void sc_windows::ChooseTeamCharacter(WorldRules& network) {
  // As the loadout window's play button does with its first offer.
  const ClassCountry* c = network.TeamCountry(network.player_current_info.team);
  if (c && !c->man.empty()) network.current_man = c->man.front();
}

void sc_windows::OpenWindowHelp(int panel, int text_id, std::optional<std::string> first,
                                std::optional<std::string> second) {
  for (size_t i = 0; i < help.size(); ++i) {
    if (eng::Object* ob = help[i].panel.Get())
      ob->SetActive(panel > 0 && static_cast<int>(i) == panel);
    help[i].timer = 0;
  }
  if (panel <= 0 || panel >= static_cast<int>(help.size())) return;
  ClassHelpPanel& h = help[panel];
  h.timer = kHelpSeconds;
  if (gui_label* label = h.label.Get()) {
    if (first) {
      label->text = *first;
    } else if (script_language) {
      script_language->Read(script_language->help, text_id, label->text);
    }
  }
  if (gui_label* label2 = h.label2.Get(); label2 && second) label2->text = *second;
}

void sc_windows::Reflect(eng::TypeBuilder<sc_windows>& t) {
  t.Field("window_index", &sc_windows::window_index);
  t.Field("window", &sc_windows::window);
  t.Field("help", &sc_windows::help);
  t.Field("class_input", &sc_windows::class_input);
  t.Field("minimap", &sc_windows::minimap);
  t.Field("input", &sc_windows::input);
  t.Field("minimap_parent", &sc_windows::minimap_parent);
  t.Field("script_radar", &sc_windows::script_radar);
  t.Field("script_network", &sc_windows::script_network);
  t.Field("script_player", &sc_windows::script_player);
  t.Field("script_language", &sc_windows::script_language);
}
