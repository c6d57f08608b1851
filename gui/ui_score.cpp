/*
 * Fills the team score rows from the game's WorldRules in two stages. Activate decides which rows
 * are visible and sets their flags and colours; Update then rewrites only the numbers and the mark
 * on the local team. In both, a row's index in `score` is its team number. Both get the rules from
 * Network and do nothing when it returns null.
 */
#include "gui/ui_score.h"

#include <algorithm>
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_texture.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_player_network.h"
#include "game_base/window_opener.h"
#include "game_base/world_rules.h"

namespace {

void SetActive(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void ClassUIScore::Reflect(eng::TypeBuilder<ClassUIScore>& t) {
  t.Field("transform", &ClassUIScore::transform);
  t.Field("transform_base", &ClassUIScore::transform_base);
  t.Field("count", &ClassUIScore::count);
  t.Field("base_count", &ClassUIScore::base_count);
  t.Field("select", &ClassUIScore::select);
  t.Field("flag", &ClassUIScore::flag);
}

// An unset `script_windows` switches the whole panel off, although the rules themselves are looked
// up from this component.
const WorldRules* ui_score::Network() const {
  if (!script_windows) return nullptr;
  return WorldRules::Of(*this);
}

void ui_score::Activate() {
  const WorldRules* network = Network();
  if (!network) return;
  // Runs over the rows, not the teams, so that surplus rows get hidden: with four rows and two
  // teams, rows 0 and 1 show and rows 2 and 3 do not.
  for (size_t i = 0; i < score.size(); ++i) {
    const bool shown = static_cast<int>(i) < network->TeamCount();
    SetActive(score[i].transform, shown);
    if (shown) ActivateRow(*network, score[i], static_cast<int>(i));
  }
}

void ui_score::ActivateRow(const WorldRules& network, ClassUIScore& row, int team) {
  const bool points = network.type_mod == WorldRules::EnumMod::CapturePoint;
  // Set in both cases, so activating again after a change of mode also hides the control-point
  // part.
  SetActive(row.transform_base, points);
  if (points) {
    const ClassCountry* country = network.TeamCountry(team);
    eng::UiImage* flag = row.flag.Get();
    if (flag && country && !country->flag_sprite.empty()) {
      flag->set_sprite(runtime().resources().Load<eng::GuiTexture>(country->flag_sprite));
    }
  }
  // With no colour for the team, the row keeps the colours it has.
  if (const eng::Color* colour = network.TeamColor(team)) {
    if (eng::UiText* count = row.count.Get()) count->color = *colour;
    if (eng::UiImage* select = row.select.Get()) select->color = *colour;
  }
}

void ui_score::Update() {
  const WorldRules* network = Network();
  if (!network) return;
  const sc_player_network* mine = network->my_player_info.Get();
  // Team numbers start at 0, so -1 marks no row while there is no local player.
  const int my_team = mine ? mine->team : -1;
  // The smaller count keeps the index inside `score` when the game has more teams than the panel
  // has rows.
  const int teams = std::min(network->TeamCount(), static_cast<int>(score.size()));
  for (int i = 0; i < teams; ++i) UpdateRow(*network, score[i], i, my_team);
}

void ui_score::UpdateRow(const WorldRules& network, ClassUIScore& row, int team, int my_team) {
  if (eng::UiText* count = row.count.Get()) count->text = std::to_string(network.TeamScore(team));
  if (eng::UiText* base = row.base_count.Get())
    base->text = std::to_string(network.TeamControllPoints(team));
  if (eng::UiImage* select = row.select.Get()) select->set_enabled(my_team >= 0 && team == my_team);
}

void ui_score::Reflect(eng::TypeBuilder<ui_score>& t) {
  t.Field("script_windows", &ui_score::script_windows);
  t.Field("score", &ui_score::score);
  t.Method("Activate", &ui_score::Activate);
}
