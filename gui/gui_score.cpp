/*
 * Draws the team scores as tiles spreading out from a centre point, with control points beyond
 * each tile. Update turns the position and size into pixels. OnGUI collects the control point
 * counts, Layout gives the teams alternate sides, and DrawTeam and DrawPoints paint the result.
 * `temp_pos_left` and `temp_pos_right` hold the width already used on either side, so teams have
 * to be placed in order.
 */
#include "gui/gui_score.h"

#include <algorithm>
#include <string>

#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/widget_fields.h"

void gui_score::Update() {
  temp_position = {position.x * static_cast<float>(widget::ScreenWidth()),
                   position.y * static_cast<float>(widget::ScreenHeight())};
  // The size follows width plus height: on 1280 by 720 a `size` of 0.25 gives 50.
  temp_size = size * static_cast<float>(widget::ScreenWidth() + widget::ScreenHeight()) * 0.1f;
}

const WorldRules* gui_score::Network() const {
  // An assigned `script_network` wins over the lookup.
  if (const WorldRules* n = script_network.Get()) return n;
  return WorldRules::Of(*this);
}

float gui_score::Left(float w) const {
  // Gives the left edge of a box `w` wide, just outside what its side already holds. With the
  // centre at 640, 100 used on both sides and `w` 100, the right box starts at 740 and the left
  // one at 440.
  return rigt_left ? temp_position.x + temp_pos_right : temp_position.x - temp_pos_left - w;
}

void gui_score::PlaceTeam(int team, int points, TeamTiles& t) {
  // Flipped before use: after Layout clears it, team 0 goes right, team 1 left, team 2 right
  // beyond team 0.
  rigt_left = !rigt_left;
  const float s = temp_size;
  const float y = temp_position.y;
  t.team = team;
  // The tile records are reused between passes, so the last pass's boxes must go first.
  t.flags.clear();
  t.points.clear();
  t.tile = {Left(2 * s), y, 2 * s, s};
  t.players = {Left(2 * s), y - s * players_offset, 2 * s, s / 2};
  t.text = {Left(2 * s), y + s * text_offset, 2 * s, s};
  (rigt_left ? temp_pos_right : temp_pos_left) += 2 * s;
  // The flag sits inside its frame with a margin of a sixth: 60 leaves a flag of 40.
  const float m = s / 6;
  // A count of zero or less adds no boxes, and the side then grows by nothing for them.
  for (int j = 0; j < points; ++j) {
    // Boxes run away from the centre. On the left one more `s` comes off, as x is a left edge:
    // with the centre at 640, 100 used and `s` 50, they start at 490, then 440.
    const float x = rigt_left ? temp_position.x + temp_pos_right + s * static_cast<float>(j)
                              : temp_position.x - temp_pos_left - s - s * static_cast<float>(j);
    t.flags.emplace_back(x + m, y + m, s - 2 * m, s - 2 * m);
    t.points.emplace_back(x, y, s, s);
  }
  (rigt_left ? temp_pos_right : temp_pos_left) += s * static_cast<float>(std::max(points, 0));
}

const std::vector<gui_score::TeamTiles>& gui_score::Layout(const std::vector<int>& points) {
  // The side flag starts afresh each pass, so that an odd number of teams keeps its sides.
  rigt_left = false;
  // Without this the tiles would move further out with every pass.
  temp_pos_left = 0;
  temp_pos_right = 0;
  tiles_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) PlaceTeam(static_cast<int>(i), points[i], tiles_[i]);
  // The list is a member, so the reference shows the new layout after the next call.
  return tiles_;
}

void gui_score::OnGUI() {
  const WorldRules* network = Network();
  if (widget::Silenced() || !network) return;
  std::vector<int>& points = points_;
  points.clear();
  // The place in the list is the team number, which the tiles and flag pictures rely on.
  for (int i = 0; i < network->TeamCount(); ++i) points.push_back(network->TeamControllPoints(i));
  const sc_player_network* mine = network->my_player_info.Get();
  // -1 matches no team, so without a local player no tile gets the own-team picture.
  const int my_team = mine ? mine->team : -1;
  // DrawPoints indexes this by team, so it must be sized before drawing.
  flag_pictures_.resize(points.size());
  const eng::Color old = eng::GUI::color;
  for (const TeamTiles& tiles : Layout(points)) DrawTeam(*network, tiles, my_team);
  eng::GUI::color = old;
}

void gui_score::DrawTeam(const WorldRules& network, const TeamTiles& tiles, int my_team) {
  const eng::Color* team_colour = network.TeamColor(tiles.team);
  const eng::Color colour = team_colour ? *team_colour : eng::Color::White();
  eng::GUI::color = eng::Color::White();
  if (const eng::GuiTexture* t = score_picture_.Get(tex_score)) eng::GUI::DrawTexture(tiles.tile, t);
  if (tiles.team == my_team) {
    eng::GUI::color = colour;
    if (const eng::GuiTexture* t = team_picture_.Get(tex_score_team))
      eng::GUI::DrawTexture(tiles.tile, t);
  }
  const WorldAssets* registry = WorldAssets::Find();
  // An empty list would make the upper bound below -1, under the lower one.
  if (registry && !registry->tex_players.empty()) {
    const int count = static_cast<int>(registry->tex_players.size());
    // The picture is chosen by head count, the last one standing for any larger number: with 6
    // pictures, 8 players show number 5.
    const int n = std::clamp(network.TeamManCount(tiles.team), 0, count - 1);
    players_pictures_.resize(registry->tex_players.size());
    eng::GUI::color = eng::Color::White();
    if (const eng::GuiTexture* t = players_pictures_[n].Get(registry->tex_players[n]))
      eng::GUI::DrawTexture(tiles.players, t);
  }
  if (gui_style_text) {
    eng::GUIStyle style = *gui_style_text;
    // A `temp_size` of 200 with a `font_size` of 0 gives 20; the fraction is dropped.
    style.font_size = static_cast<int>((temp_size / 10) * (font_size + 1));
    style.normal.text_color = colour;
    eng::GUI::color = eng::Color::White();
    eng::GUI::Label(tiles.text, std::to_string(network.TeamScore(tiles.team)), style);
  }
  DrawPoints(network, tiles, colour);
}

void gui_score::DrawPoints(const WorldRules& network, const TeamTiles& tiles,
                           const eng::Color& colour) {
  const ClassCountry* country = network.TeamCountry(tiles.team);
  // A team without a country still gets its frames, just no flags in them.
  const eng::GuiTexture* flag =
      country ? flag_pictures_[tiles.team].Get(country->flag) : nullptr;
  const eng::GuiTexture* frame = point_picture_.Get(tex_point_controll);
  for (size_t j = 0; j < tiles.points.size(); ++j) {
    // The tint changes twice per box: the flag keeps its own colours, and the frame over it takes
    // the team's.
    eng::GUI::color = eng::Color::White();
    if (flag) eng::GUI::DrawTexture(tiles.flags[j], flag);
    eng::GUI::color = colour;
    if (frame) eng::GUI::DrawTexture(tiles.points[j], frame);
  }
}

void gui_score::Reflect(eng::TypeBuilder<gui_score>& t) {
  t.Field("script_network", &gui_score::script_network);
  t.Field("position", &gui_score::position);
  t.Field("size", &gui_score::size);
  t.Field("font_size", &gui_score::font_size);
  t.Field("players_offset", &gui_score::players_offset);
  t.Field("text_offset", &gui_score::text_offset);
  t.Field("tex_score", &gui_score::tex_score);
  t.Field("tex_score_team", &gui_score::tex_score_team);
  t.Field("tex_point_controll", &gui_score::tex_point_controll);
  t.Field("gui_style_text", &gui_score::gui_style_text);
}
