/*
 * Runs the menu's widget windows over the settings held by sc_menu. At the start the model's
 * values are copied into the sliders and switches, so the model must have loaded them by then. A
 * window change happens in two steps, an animation out now and the swap of objects after
 * kSwapDelay, joined by window_old_num and window_num. Choosing a map copies it into current_map
 * and refills the country drop-downs and the mode list from it, and the loading window later shows
 * that copy with the model's rules. Widget references left unset are skipped.
 */
#include "frontend/sc_menu_new.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu.h"
#include "game_base/sc_info.h"
#include "gui/gui_bar.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_animation.h"
#include "gui/gui_components.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_maps.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_slider.h"
#include "gui/gui_tumbler.h"
#include "text/lookup.h"
#include "weapons/sc_fps_anim.h"

namespace {

using eng::SavedSettings;

// Starts counted before more_games is shown: the first three raise the saved count from 0 to 3,
// and the fourth finds 3 and shows it.
constexpr int kMoreGamesStarts = 3;

void SetSlider(gui_slider* slider, int value) {
  if (slider) slider->value = value;
}

void SetToggle(gui_tumbler* toggle, bool on) {
  if (toggle) toggle->locked = on;
}

template <class T>
void Show(T* widget, bool shown) {
  if (widget) widget->set_enabled(shown);
}

}  // namespace

// ---- start-up ----

void sc_menu_new::Start() {
  if (!SavedSettings::HasKey("show_language")) {
    SavedSettings::SetInt("show_language", 1);
    ActivateWindow(kLanguage, true);
  }
  CopyModelIntoWidgets();
  FillVisibleMaps();
  AddProfileInfo();
  time_money_plus = SavedSettings::GetInt("play_timer_money");
  time_server = SavedSettings::GetInt("play_timer_min");
  CountMenuStarts();
  auto_create_game = SavedSettings::GetInt("auto_create_game") == 1;
  Invoke("OpenMoneyPlus", kSwapDelay);
  UpdateRank();
  // The menu opens unconnected: a client left connected would make CheckInternet return without
  // fetching the status page.
  if (eng::NetworkManager* net = eng::NetworkManager::Of(*this); net && net->client().IsConnected()) {
    net->client().Disconnect();
  }
}

void sc_menu_new::CopyModelIntoWidgets() {
  const sc_menu* model = script_menu.Get();
  if (!model) return;
  if (gui_mobile_label* name = lab_name.Get()) name->text = model->profile_name;
  if (gui_mobile_label* game = lab_game_name.Get()) game->text = model->room_name;
  SetSlider(slider_max_player.Get(), model->max_players);
  SetSlider(slider_max_bots.Get(), model->max_bots);
  SetSlider(slider_bot_difficulty.Get(), model->bot_difficulty);
  // The slider counts from 1 and the presets from 0: the default preset 9 shows as 10.
  SetSlider(slider_quality.Get(), model->opt_class_quality + 1);
  SetSlider(slider_volume.Get(), model->opt_volume);
  SetSlider(slider_volume_music.Get(), model->opt_music_volume);
  SetSlider(slider_sensitivity.Get(), model->opt_sensitivity);
  CopyModelToggles();
}

void sc_menu_new::CopyModelToggles() {
  // No null test here: the caller has already found script_menu set, and another caller would have
  // to do the same.
  const sc_menu& model = *script_menu.Get();
  SetToggle(tumb_aim.Get(), model.opt_aim);
  SetToggle(tumb_fps.Get(), model.opt_fps);
  SetToggle(tumb_end_round_sound.Get(), model.opt_end_round_sound);
  SetToggle(tumb_radio.Get(), model.opt_radio);
  SetToggle(tumb_60fps.Get(), model.opt_60fps);
  SetToggle(tumb_double_click.Get(), model.opt_double_click);
  SetToggle(tumb_shadows.Get(), model.opt_shadows);
  SetToggle(tumb_vehicles.Get(), model.vehicles);
  SetToggle(tumb_friendlifire.Get(), model.friendly_fire);
  SetToggle(tumb_drop_weapon.Get(), model.drop_weapon);
  SetToggle(tumb_tps.Get(), model.tps);
}

void sc_menu_new::FillVisibleMaps() {
  // The list holds pointers into info->map, so it must be filled again after anything that adds or
  // removes catalogue maps, or they would dangle.
  visible_maps_.clear();
  if (sc_info* info = script_info.Get()) {
    for (ClassMap& map : info->map) {
      // Hidden maps close up the positions: with the second of three hidden, the third has visible
      // position 1 and catalogue position 2.
      if (!map.hide) visible_maps_.push_back(&map);
    }
  }
  if (gui_maps* grid = inventory_maps.Get()) grid->map = visible_maps_;
}

const std::vector<ClassMap*>& sc_menu_new::VisibleMaps() const { return visible_maps_; }

void sc_menu_new::CountMenuStarts() {
  const int starts = SavedSettings::GetInt("more_games");
  if (starts >= kMoreGamesStarts) {
    if (eng::Object* object = more_games.Get()) object->SetActive(true);
    return;
  }
  SavedSettings::SetInt("more_games", starts + 1);
}

void sc_menu_new::AddProfileInfo() {
  for (const ClassProfileInfoServers& servers : profile_info) {
    for ([[maybe_unused]] const ClassProfileInfo& info : servers.profile_info) {
    }
  }
}

// ---- switching windows ----

eng::Object* sc_menu_new::WindowObject(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= window.size()) return nullptr;
  return window[static_cast<size_t>(index)].Get();
}

void sc_menu_new::AnimateWindow(int index, bool in) {
  eng::Object* object = WindowObject(index);
  if (!object) return;
  if (auto* animation = object->GetComponent<gui_button_animation>()) animation->Animate(in);
}

void sc_menu_new::ActivateWindow(int _window, bool function) {
  AnimateWindow(window_num, false);
  // The old index has to be saved before it is overwritten, since AfterActivateWindow hides that
  // window when the delay is over.
  window_old_num = window_num;
  window_num = _window;
  Invoke("AfterActivateWindow", kSwapDelay);
  // Runs at once, not after the delay, so kLoading has its summary filled before its object is
  // activated.
  if (function) Function(window_num);
  if (sc_menu* model = script_menu.Get()) model->window = window_num == kRoomList ? 1 : -1;
  if (_window != kMain) return;
  // Only a change to kMain gets this far; moving between the other windows keeps the connection.
  if (eng::NetworkManager* net = eng::NetworkManager::Of(*this)) net->client().Disconnect();
}

void sc_menu_new::AfterActivateWindow() {
  // Hiding comes before showing: when the same window is opened again both indices are equal, and
  // the reverse order would leave it hidden.
  if (eng::Object* old = WindowObject(window_old_num)) old->SetActive(false);
  if (eng::Object* shown = WindowObject(window_num)) shown->SetActive(true);
  AnimateWindow(window_num, true);
}

// Side effects of opening a window, run only when ActivateWindow is told to; an index without a
// case has none. kMaps turns multiplayer off and kRoomList turns it on, and the other windows
// leave it as it was.
void sc_menu_new::Function(int index) {
  sc_menu* model = script_menu.Get();
  switch (index) {
    case kMaps:
      if (model) model->multiplayer = false;
      ShowMaxPlayers(false);
      break;
    case kRoomList:
      if (model) model->multiplayer = true;
      ShowMaxPlayers(true);
      break;
    case kQuit:
      runtime().Quit();
      break;
    case kLoading:
      FillMatchSummary();
      break;
    default:
      break;
  }
}

void sc_menu_new::ShowMaxPlayers(bool shown) {
  Show(slider_max_player.Get(), shown);
  Show(lab_max_player.Get(), shown);
}

// Reads the state of the moment, so it has to run after SelectMap and the choice of mode; it does
// not follow later changes.
void sc_menu_new::FillMatchSummary() {
  const sc_menu* model = script_menu.Get();
  if (!model) return;
  if (gui_label* map = loading_map.Get()) {
    map->texture = current_map.res_image.path;
    map->text = current_map.name;
  }
  // model->mod is a position in the mode catalogue; the entry's own mod value then picks the
  // texts. Without an entry the three mode widgets keep what they showed.
  if (const ClassMod* m = CatalogueMod(model->mod)) {
    const int value = static_cast<int>(m->mod);
    if (gui_label* picture = loading_mod.Get()) picture->texture = m->res_image.path;
    if (gui_box* name = loading_mod_name.Get()) name->text = Text(&sc_language::mod, value);
    if (gui_box* info = loading_mod_info.Get()) info->text = Text(&sc_language::mod_info, value);
  }
  if (gui_box* difficulty = loading_bot_difficulty.Get()) {
    difficulty->text = Text(&sc_language::menu_text, 13) + " - " +
                       BotDifficultyText(model->bot_difficulty);
  }
  // A rule is a switch, the menu_text id of its caption and its state; a further rule takes one
  // more row here.
  const std::pair<gui_tumbler*, std::pair<int, bool>> rules[] = {
      {loading_friendlifire.Get(), {12, model->friendly_fire}},
      {loading_dropweapon.Get(), {14, model->drop_weapon}},
      {loading_tps.Get(), {15, model->tps}}};
  for (const auto& [toggle, rule] : rules) {
    if (!toggle) continue;
    toggle->text = Text(&sc_language::menu_text, rule.first);
    toggle->locked = rule.second;
  }
}

// ---- map choice ----

void sc_menu_new::SelectMap(int map) {
  // Tested before anything is written, so a bad position leaves the earlier level, current_map and
  // lists in place.
  if (map < 0 || static_cast<size_t>(map) >= visible_maps_.size()) {
    eng::Log::Warn("menu: no visible map ", map);
    return;
  }
  if (sc_menu* model = script_menu.Get()) model->level = map;
  // A copy, so the loading window does not depend on the pointer in visible_maps_ staying valid.
  current_map = *visible_maps_[static_cast<size_t>(map)];
  FillCountries(current_map);
  FillMods(current_map);
  // Must follow FillMods, as it reads the item selected in the refilled list.
  ShowModInfo();
}

void sc_menu_new::FillCountries(const ClassMap& map) {
  for (size_t i = 0; i < drop_country.size(); ++i) {
    gui_drop_down* drop = drop_country[i].Get();
    if (!drop) continue;
    // Drop-down i belongs to team slot i: a map with two teams enables 0 and 1 and disables the
    // rest, which are still filled.
    drop->set_enabled(static_cast<int>(i) < map.teams);
    drop->names.clear();
    drop->colors.clear();
    for (const int c : map.countries) {
      // A country number outside the table is skipped; names and colors are pushed as a pair so
      // their positions stay matched.
      if (c < 0 || static_cast<size_t>(c) >= country.size()) continue;
      drop->names.push_back(country[static_cast<size_t>(c)].country_name);
      drop->colors.push_back(country[static_cast<size_t>(c)].color);
    }
    // Slot i starts on the i-th country listed. With three countries, slots 0 to 2 get 0 to 2 and
    // a fourth keeps its former index.
    if (i < drop->names.size()) drop->select_index = static_cast<int>(i);
  }
}

void sc_menu_new::FillMods(const ClassMap& map) {
  gui_inventory_simple* list = inventory_mods.Get();
  if (!list) return;
  list->objects.clear();
  for (const WorldRules::EnumMod value : map.mods) {
    ClassISObject item;
    // The item keeps the mode's number, because its position in this list depends on the map and
    // cannot be used for text lookups.
    item.index = static_cast<int>(value);
    if (const ClassMod* m = CatalogueMod(item.index)) {
      item.image = m->res_image.path;
      item.icon = m->vehicles ? tex_vehicles : tex_no_vehicles;
    }
    item.text_0 = Text(&sc_language::mod, item.index);
    list->objects.push_back(std::move(item));
  }
  // At least one column, or the division below would be by zero when scale.x is under 1.
  const int columns = std::max(1, static_cast<int>(list->scale.x));
  const int count = static_cast<int>(list->objects.size());
  // Rounds up: 7 modes in 3 columns give (7 + 2) / 3 = 3 rows, and 6 give 8 / 3 = 2.
  list->scale.y = static_cast<float>((count + columns - 1) / columns);
  list->ClampIndex();
}

void sc_menu_new::ShowModInfo() {
  const gui_inventory_simple* list = inventory_mods.Get();
  gui_box* box = box_mod_info.Get();
  if (!list || !box) return;
  const int k = list->select_num;
  if (k < 0 || static_cast<size_t>(k) >= list->objects.size()) return;
  box->text = Text(&sc_language::mod_info, list->objects[static_cast<size_t>(k)].index);
}

// The result is a position in the drop-down's names, not a country number; -1 stands for a missing
// slot or widget.
int sc_menu_new::CountryChoice(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= drop_country.size()) return -1;
  const gui_drop_down* drop = drop_country[static_cast<size_t>(slot)].Get();
  return drop ? drop->select_index : -1;
}

void sc_menu_new::SetCountryChoice(int slot, int choice) {
  if (slot < 0 || static_cast<size_t>(slot) >= drop_country.size()) return;
  if (gui_drop_down* drop = drop_country[static_cast<size_t>(slot)].Get()) {
    drop->select_index = choice;
  }
}

// ---- the room service ----

// The reachability probe fetches the room server's status page; the model connects when it
// answers.
void sc_menu_new::CheckInternet() {
  // Reset ahead of the early returns, so the timer restarts whether or not a fetch follows.
  connect_timer = 0;
  eng::NetworkManager* net = eng::NetworkManager::Of(*this);
  sc_menu* model = script_menu.Get();
  if (!net || !model) return;
  // A connection made or under way is left alone; fetching again could start a second attempt.
  if (net->client().IsConnected() || net->client().IsConnecting()) return;
  model->wwwGETUrl();
}

// ---- lookups ----

std::string sc_menu_new::Text(const sc_language::List sc_language::*list, int id) const {
  const sc_language* table = script_language.Get();
  if (!table) return {};
  // The member pointer picks the list, so one lookup serves mod, mod_info, menu_text and
  // bot_difficulty. A missing text comes back empty.
  const std::string* text = text_table::FindText(table->*list, table->language, id);
  return text ? *text : std::string();
}

std::string sc_menu_new::BotDifficultyText(int slider) const {
  // Two slider steps share a text: 1 and 2 give 0, 3 and 4 give 1, up to 9 and 10 with 4. The
  // integer division cuts towards zero, so 0 gives (0 - 1) / 2 = 0 and not -1.
  return Text(&sc_language::bot_difficulty, (slider - 1) / 2);
}

const ClassMod* sc_menu_new::CatalogueMod(int value) const {
  const sc_info* info = script_info.Get();
  // FillMods passes a mode's number as the position, so the catalogue has to keep its modes in the
  // order of EnumMod.
  if (!info || value < 0 || static_cast<size_t>(value) >= info->mod.size()) return nullptr;
  return &info->mod[static_cast<size_t>(value)];
}

void sc_menu_new::Reflect(eng::TypeBuilder<sc_menu_new>& t) {
  // current_map and visible_maps_ are not registered: SelectMap and FillVisibleMaps set them while
  // the menu runs.
  t.Field("script_language", &sc_menu_new::script_language);
  t.Field("script_menu", &sc_menu_new::script_menu);
  t.Field("script_info", &sc_menu_new::script_info);
  t.Field("profile_info", &sc_menu_new::profile_info);
  // Order matters: the numbers in a map's countries are positions in this list.
  t.Field("country", &sc_menu_new::country);
  // Also read by position: kMain, kMaps and the other window numbers index it.
  t.Field("window", &sc_menu_new::window);
  t.Field("button", &sc_menu_new::button);
  t.Field("drop_country", &sc_menu_new::drop_country);
  t.Field("more_games", &sc_menu_new::more_games);
  t.Field("lab_name", &sc_menu_new::lab_name);
  t.Field("lab_game_name", &sc_menu_new::lab_game_name);
  t.Field("lab_version", &sc_menu_new::lab_version);
  t.Field("lab_fps", &sc_menu_new::lab_fps);
  t.Field("lab_money", &sc_menu_new::lab_money);
  t.Field("lab_money_skin", &sc_menu_new::lab_money_skin);
  t.Field("lab_max_player", &sc_menu_new::lab_max_player);
  t.Field("lab_max_bots", &sc_menu_new::lab_max_bots);
  t.Field("lab_bot_difficulty", &sc_menu_new::lab_bot_difficulty);
  t.Field("lab_quality", &sc_menu_new::lab_quality);
  // The presets sc_menu::Preset picks from; their order is what a saved opt_class_quality refers
  // to.
  t.Field("quality", &sc_menu_new::quality);
  t.Field("lab_volume", &sc_menu_new::lab_volume);
  t.Field("lab_volume_music", &sc_menu_new::lab_volume_music);
  t.Field("lab_sensitivity", &sc_menu_new::lab_sensitivity);
  t.Field("lab_money_plus", &sc_menu_new::lab_money_plus);
  t.Field("box_mod_info", &sc_menu_new::box_mod_info);
  t.Field("box_training_info", &sc_menu_new::box_training_info);
  t.Field("box_money_plus", &sc_menu_new::box_money_plus);
  t.Field("bar_rank", &sc_menu_new::bar_rank);
  t.Field("button_back_lang", &sc_menu_new::button_back_lang);
  t.Field("button_back_sp", &sc_menu_new::button_back_sp);
  t.Field("button_back_mp", &sc_menu_new::button_back_mp);
  t.Field("button_back_opt", &sc_menu_new::button_back_opt);
  t.Field("button_back_wn", &sc_menu_new::button_back_wn);
  t.Field("button_back_map", &sc_menu_new::button_back_map);
  t.Field("button_back_mod", &sc_menu_new::button_back_mod);
  t.Field("button_back_rank", &sc_menu_new::button_back_rank);
  t.Field("button_back_training", &sc_menu_new::button_back_training);
  t.Field("button_back_money_plus", &sc_menu_new::button_back_money_plus);
  t.Field("button_play_game", &sc_menu_new::button_play_game);
  t.Field("button_create_game", &sc_menu_new::button_create_game);
  t.Field("button_continue_map", &sc_menu_new::button_continue_map);
  t.Field("button_continue_mod", &sc_menu_new::button_continue_mod);
  t.Field("button_rank", &sc_menu_new::button_rank);
  t.Field("button_training", &sc_menu_new::button_training);
  t.Field("button_training_play", &sc_menu_new::button_training_play);
  t.Field("lang_button", &sc_menu_new::lang_button);
  t.Field("box_servers", &sc_menu_new::box_servers);
  t.Field("slider_quality", &sc_menu_new::slider_quality);
  t.Field("slider_max_player", &sc_menu_new::slider_max_player);
  t.Field("slider_max_bots", &sc_menu_new::slider_max_bots);
  t.Field("slider_bot_difficulty", &sc_menu_new::slider_bot_difficulty);
  t.Field("slider_volume", &sc_menu_new::slider_volume);
  t.Field("slider_volume_music", &sc_menu_new::slider_volume_music);
  t.Field("slider_sensitivity", &sc_menu_new::slider_sensitivity);
  t.Field("tumb_aim", &sc_menu_new::tumb_aim);
  t.Field("tumb_fps", &sc_menu_new::tumb_fps);
  t.Field("tumb_double_click", &sc_menu_new::tumb_double_click);
  t.Field("tumb_shadows", &sc_menu_new::tumb_shadows);
  t.Field("tumb_end_round_sound", &sc_menu_new::tumb_end_round_sound);
  t.Field("tumb_vehicles", &sc_menu_new::tumb_vehicles);
  t.Field("tumb_friendlifire", &sc_menu_new::tumb_friendlifire);
  t.Field("tumb_drop_weapon", &sc_menu_new::tumb_drop_weapon);
  t.Field("tumb_tps", &sc_menu_new::tumb_tps);
  t.Field("tumb_radio", &sc_menu_new::tumb_radio);
  t.Field("tumb_60fps", &sc_menu_new::tumb_60fps);
  t.Field("inventory_maps", &sc_menu_new::inventory_maps);
  t.Field("inventory_mods", &sc_menu_new::inventory_mods);
  t.Field("inventory_rank", &sc_menu_new::inventory_rank);
  t.Field("loading_map", &sc_menu_new::loading_map);
  t.Field("loading_mod", &sc_menu_new::loading_mod);
  t.Field("loading_mod_name", &sc_menu_new::loading_mod_name);
  t.Field("loading_mod_info", &sc_menu_new::loading_mod_info);
  t.Field("loading_bot_difficulty", &sc_menu_new::loading_bot_difficulty);
  t.Field("loading_friendlifire", &sc_menu_new::loading_friendlifire);
  t.Field("loading_dropweapon", &sc_menu_new::loading_dropweapon);
  t.Field("loading_tps", &sc_menu_new::loading_tps);
  t.Field("tex_vehicles", &sc_menu_new::tex_vehicles);
  t.Field("tex_no_vehicles", &sc_menu_new::tex_no_vehicles);
  t.Field("main_cam", &sc_menu_new::main_cam);
  t.Field("script_weapon_fps", &sc_menu_new::script_weapon_fps);
  t.Field("weapon_index", &sc_menu_new::weapon_index);
  t.Field("weapon_skin", &sc_menu_new::weapon_skin);
  t.Field("weapon_transform", &sc_menu_new::weapon_transform);
  t.Field("window_skin", &sc_menu_new::window_skin);
  t.Field("lab_weapon_name", &sc_menu_new::lab_weapon_name);
  t.Field("button_weapon_skin", &sc_menu_new::button_weapon_skin);
  t.Field("button_weapon_skin_buy", &sc_menu_new::button_weapon_skin_buy);
  t.Field("button_weapon_next", &sc_menu_new::button_weapon_next);
  t.Field("button_weapon_prev", &sc_menu_new::button_weapon_prev);
  t.Field("button_weapon_skin_tool", &sc_menu_new::button_weapon_skin_tool);
  t.Field("button_weapon_skin_aply", &sc_menu_new::button_weapon_skin_aply);
  t.Field("button_weapon_skin_undo", &sc_menu_new::button_weapon_skin_undo);
  t.Field("button_weapon_skin_save", &sc_menu_new::button_weapon_skin_save);
  t.Field("button_weapon_skin_clear", &sc_menu_new::button_weapon_skin_clear);
  t.Field("button_weapon_skin_back", &sc_menu_new::button_weapon_skin_back);
  t.Field("components_tool", &sc_menu_new::components_tool);
  t.Field("inventory_skin_menu", &sc_menu_new::inventory_skin_menu);
  t.Field("inventory_skin", &sc_menu_new::inventory_skin);
  t.Field("inventory_skin_save", &sc_menu_new::inventory_skin_save);
  t.Field("tex_yes", &sc_menu_new::tex_yes);
  t.Field("ws_cam", &sc_menu_new::ws_cam);
  t.Field("weapon_point", &sc_menu_new::weapon_point);
  t.Field("weapon_skin_tool", &sc_menu_new::weapon_skin_tool);
  // Both are started by Invoke, which finds them by these strings; a changed name has to be
  // changed there too.
  t.Method("AfterActivateWindow", &sc_menu_new::AfterActivateWindow);
  t.Method("OpenMoneyPlus", &sc_menu_new::OpenMoneyPlus);
}
