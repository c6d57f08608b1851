/*
 * Fills the winners window once in Activate and draws the stored result in OnGUI. ShowCountry
 * writes the winning team's country to a label, while AddTops copies the participants to
 * player_info_temp and lets TakeBest move them one at a time to player_info. Drawing reads the
 * scores from the participants themselves, but the order stays as it was at opening.
 */
#include "windows/win_winner.h"

#include <string>

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "engine/gui/gui_layout.h"
#include "engine/input/screen.h"
#include "game_base/game_rules_records.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_rules.h"
#include "gui/gui_label.h"

void win_winner::Activate() {
  ShowCountry();
  AddTops();
}

void win_winner::ShowCountry() {
  const WorldRules* rules = script_network.Get();
  const MatchRules* match = MatchRules::Of(rules);
  gui_label* label = lab_country.Get();
  if (!match || !label) return;
  const int team = match->Winner();
  // Country and colour are looked up separately, and whichever is missing leaves that part of the
  // label as it was.
  if (const ClassCountry* country = rules->TeamCountry(team)) {
    label->text = country->country_name;
    label->texture = country->flag;
  }
  if (const eng::Color* colour = rules->TeamColor(team)) label->SetTextColor(*colour);
}

void win_winner::AddTops() {
  player_info.clear();
  player_info_temp.clear();
  if (const WorldRules* rules = script_network.Get()) {
    for (const auto& r : rules->player_info) {
      if (r) player_info_temp.push_back(r);
    }
  }
  // TakeBest does the work in the condition; the loop ends early when no candidate is left to
  // place.
  for (int i = 0; i < kTops && TakeBest(); ++i) {
  }
}

bool win_winner::TakeBest() {
  int best = kLowest;
  // The list's size serves as the mark for nothing found, as no valid position can equal it.
  size_t found = player_info_temp.size();
  for (size_t i = 0; i < player_info_temp.size(); ++i) {
    const sc_player_network* r = player_info_temp[i].Get();
    // An equal score does not replace the one found, so the earlier participant wins a tie. Scores
    // 4, 7, 7 are taken in the order second, third, first over three calls.
    if (!r || r->kills - r->deaths <= best) continue;
    best = r->kills - r->deaths;
    found = i;
  }
  if (found == player_info_temp.size()) return false;
  player_info.push_back(player_info_temp[found]);
  // Removed so that the next call finds the next best and nobody is placed twice.
  player_info_temp.erase(player_info_temp.begin() + static_cast<std::ptrdiff_t>(found));
  return true;
}

void win_winner::OnGUI() {
  if (sc_info::gui_disabled || !rows::InPass(*this)) return;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // Text size follows the screen: 1920 by 1080 gives 3000 / 70, cut to 42.
  const int font = (eng::Screen::width() + eng::Screen::height()) / 70;
  rows::SkinScope skin(rows::SizedSkin(skin_0, font, w / 30));
  eng::GUILayout::BeginArea(eng::Rect(w * 0.15f, h / 2.5f, w * 0.7f, h * 0.5f));
  // The area is the vertical group that holds the scroll view.
  scroll = eng::GUILayout::BeginScrollView(scroll);
  int place = 0;
  for (const auto& ref : player_info) {
    // Counted before the null test, so a participant who is gone leaves a gap: without the second,
    // the rows read 1) and 3).
    ++place;
    const sc_player_network* r = ref.Get();
    if (!r) continue;
    rows::Row row{r, rows::List::winners, std::to_string(place) + ")", false,
                  eng::Color::White(), h};
    rows::DrawRow(row, skin.skin(), ranks_, sc_info::instance.Get());
  }
  eng::GUILayout::EndScrollView();
  eng::GUILayout::EndArea();
}

void win_winner::Reflect(eng::TypeBuilder<win_winner>& t) {
  t.Field("script_network", &win_winner::script_network);
  t.Field("lab_country", &win_winner::lab_country);
  t.Field("skin_0", &win_winner::skin_0);
  t.Field("scroll", &win_winner::scroll);
  t.Method("Activate", &win_winner::Activate);
  t.Method("AddTops", &win_winner::AddTops);
}
