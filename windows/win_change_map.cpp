/*
 * Fills the notice once in Activate, from the match rules, the catalogue of maps and modes, and
 * the language table, then keeps the three rule switches in step with the match in Update. The
 * Show methods do not depend on one another: when a source or widget is missing, the affected part
 * keeps its earlier content and the rest is still filled.
 */
#include "windows/win_change_map.h"

#include <string>

#include "engine/core/reflect.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/world_rules.h"
#include "gui/gui_box.h"
#include "gui/gui_label.h"
#include "gui/gui_tumbler.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

// Texts of the menu list.
constexpr int kFriendlyFire = 12;
constexpr int kBotDifficulty = 13;
constexpr int kDropWeapon = 14;
constexpr int kThirdPerson = 15;

// Gathers the window manager check and the lookup in one place, so callers have a single pointer
// to test for null.
const MatchRules* Match(const sc_windows* windows) {
  return windows ? MatchRules::Of(windows->script_network.Get()) : nullptr;
}

void Show(gui_tumbler* sw, bool on) {
  if (sw) sw->locked = on;
}

}  // namespace

void win_change_map::Activate() {
  ShowMap();
  ShowMode();
  ShowDifficulty();
  ShowRules();
}

void win_change_map::ShowMap() {
  const MatchRules* match = Match(script_windows.Get());
  const sc_info* catalogue = script_windows ? script_windows->script_info.Get() : nullptr;
  gui_label* label = loading_map.Get();
  // The range check has to come before the cast below, since a negative map number would turn into
  // a huge index.
  if (!match || !catalogue || !label || !win::InRange(match->ComingMap(), catalogue->map)) return;
  const ClassMap& map = catalogue->map[static_cast<size_t>(match->ComingMap())];
  label->texture = map.res_image.path;
  label->text = map.name;
}

void win_change_map::ShowMode() {
  if (!script_windows) return;
  const WorldRules* rules = script_windows->script_network.Get();
  const sc_info* catalogue = script_windows->script_info.Get();
  if (!rules || !catalogue) return;
  // Two different numbers are in use. type_mod is the position in the catalogue, while the mode's
  // own mod field selects the name and description. An entry at position 2 whose mod is 5 gives
  // its own picture but texts number 5.
  const int m = static_cast<int>(rules->type_mod);
  if (!win::InRange(m, catalogue->mod)) return;
  const ClassMod& mode = catalogue->mod[static_cast<size_t>(m)];
  // The picture is set before the language table is checked, so it appears even when no texts are
  // available.
  if (gui_label* picture = loading_mod.Get()) picture->texture = mode.res_image.path;
  const sc_language* table = script_windows->script_language.Get();
  if (!table) return;
  const int id = static_cast<int>(mode.mod);
  if (gui_box* name = loading_mod_name.Get()) table->Read(table->mod, id, name->text);
  if (gui_box* info = loading_mod_info.Get()) table->Read(table->mod_info, id, info->text);
}

void win_change_map::ShowDifficulty() {
  const MatchRules* match = Match(script_windows.Get());
  const sc_language* table = script_windows ? script_windows->script_language.Get() : nullptr;
  gui_box* box = loading_bot_difficulty.Get();
  if (!match || !table || !box) return;
  const auto caption = table->Text(table->menu_text, kBotDifficulty);
  // DifficultyText joins two difficulties to a level: 1 and 2 give text 0, 7 gives (7 - 1) / 2 =
  // 3, and 10 gives 4. Integer division drops the half.
  const auto level = table->Text(table->bot_difficulty, DifficultyText(match->Rules().bot_difficulty));
  // A missing text becomes an empty string, so the separator remains even if neither part is
  // found.
  box->text = std::string(caption.value_or("")) + " - " + std::string(level.value_or(""));
}

void win_change_map::ShowRules() {
  const sc_language* table = script_windows ? script_windows->script_language.Get() : nullptr;
  const std::pair<gui_tumbler*, int> captions[] = {{loading_friendlifire.Get(), kFriendlyFire},
                                                   {loading_dropweapon.Get(), kDropWeapon},
                                                   {loading_tps.Get(), kThirdPerson}};
  for (const auto& [sw, text] : captions) {
    if (sw && table) table->Read(table->menu_text, text, sw->text);
  }
  // Sets the switch positions at once, so the window does not wait for its next frame to show the
  // rules.
  Update();
}

void win_change_map::Update() {
  const MatchRules* match = Match(script_windows.Get());
  if (!match) return;
  // The three switches are set from one reading of the rules. Without a match they keep their last
  // position.
  const MatchRules::ShownRules rules = match->Rules();
  Show(loading_friendlifire.Get(), rules.friendly_fire);
  Show(loading_dropweapon.Get(), rules.drop_weapon);
  Show(loading_tps.Get(), rules.tps);
}

void win_change_map::Reflect(eng::TypeBuilder<win_change_map>& t) {
  t.Field("script_windows", &win_change_map::script_windows);
  t.Field("loading_map", &win_change_map::loading_map);
  t.Field("loading_mod", &win_change_map::loading_mod);
  t.Field("loading_mod_name", &win_change_map::loading_mod_name);
  t.Field("loading_mod_info", &win_change_map::loading_mod_info);
  t.Field("loading_bot_difficulty", &win_change_map::loading_bot_difficulty);
  t.Field("loading_friendlifire", &win_change_map::loading_friendlifire);
  t.Field("loading_dropweapon", &win_change_map::loading_dropweapon);
  t.Field("loading_tps", &win_change_map::loading_tps);
  t.Method("Activate", &win_change_map::Activate);
}
