/*
 * Fills the killer's name, rank and weapon labels once when the window is activated, and turns the
 * cross each frame. Activate finds the killer through the match rules and hands the record to
 * three Show methods. Those methods use script_windows without checking it, so they must be called
 * with it set.
 */
#include "windows/win_killer.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_label.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

void win_killer::Activate() {
  const WorldRules* rules = script_windows ? script_windows->script_network.Get() : nullptr;
  const MatchRules* match = MatchRules::Of(rules);
  const sc_player_network* killer = match ? match->Killer() : nullptr;
  // Without a killer the window keeps what it showed last.
  if (!killer) return;
  ShowName(*killer);
  ShowRank(*killer);
  ShowWeapon(*killer);
}

void win_killer::ShowName(const sc_player_network& killer) {
  gui_label* label = lab_name.Get();
  if (!label) return;
  // Cleared before the early return, so a killer whose name is not shown does not leave the
  // previous one on the label.
  label->text.clear();
  if (killer.player || killer.fake) return;
  label->text = killer.name;
  const WorldRules* rules = script_windows->script_network.Get();
  // Without a team colour the label keeps the colour it had.
  if (const eng::Color* colour = rules->TeamColor(killer.team)) label->SetTextColor(*colour);
}

void win_killer::ShowRank(const sc_player_network& killer) {
  gui_label* label = lab_rank.Get();
  const sc_info* catalogue = script_windows->script_info.Get();
  const ClassRank* rank = catalogue ? catalogue->RankOrFirst(killer.rank) : nullptr;
  if (!label || !rank) return;
  label->texture = rank->image;
  label->text = rank->name;
  label->SetTextColor(rank->color);
}

void win_killer::ShowWeapon(const sc_player_network& killer) {
  gui_label* label = lab_weapon.Get();
  const WorldAssets* registry = script_windows->script_game.Get();
  if (!label || !registry) return;
  const int weapon = killer.killer_weapon;
  // Numbers from kKillPictures upwards are causes with their own picture, found by offset:
  // kKillPictures + 2 uses entry 2 of the list. Lower numbers index the weapon catalogue.
  if (weapon >= kKillPictures) {
    if (!win::InRange(weapon - kKillPictures, registry->tex_kill_list)) {
      eng::Log::Warn("win_killer: no kill picture for cause ", weapon);
      // An unknown cause is logged and the label keeps its earlier picture and text.
      return;
    }
    label->texture = registry->tex_kill_list[static_cast<size_t>(weapon - kKillPictures)];
    // These pictures come without a name, so a weapon name from an earlier kill must be removed.
    label->text.clear();
  } else if (win::InRange(weapon, registry->weapon)) {
    label->texture = registry->weapon[static_cast<size_t>(weapon)].image;
    label->text = registry->weapon[static_cast<size_t>(weapon)].name;
  } else {
    eng::Log::Warn("win_killer: no weapon ", weapon, " in the catalogue");
  }
}

void win_killer::Update() {
  // Scaling by the frame time makes the turn kCrossSpeed per second at any frame rate. It runs
  // whether or not a killer was found.
  if (gui_label* cross = lab_cross.Get()) cross->rotate += kCrossSpeed * runtime().time().delta_time();
}

void win_killer::Reflect(eng::TypeBuilder<win_killer>& t) {
  t.Field("script_windows", &win_killer::script_windows);
  t.Field("lab_name", &win_killer::lab_name);
  t.Field("lab_weapon", &win_killer::lab_weapon);
  t.Field("lab_rank", &win_killer::lab_rank);
  t.Field("lab_cross", &win_killer::lab_cross);
  t.Method("Activate", &win_killer::Activate);
}
