// The manager as the match windows see it: spawn points, teams, the rules shown at a map change
// and the way back to the main menu.
#include "engine/core/runtime.h"
#include "engine/net/room_client.h"
#include "game/sc_controll_point.h"
#include "game/sc_net_work.h"

std::vector<MatchRules::SpawnPoint> sc_net_work::SpawnPoints() const {
  std::vector<SpawnPoint> points;
  points.reserve(controll_point.size());
  for (const auto& ref : controll_point) {
    const sc_controll_point* point = ref.Get();
    // A missing point keeps its number, so the choice still indexes `controll_point`.
    points.push_back(point ? SpawnPoint{point->transform().position(), point->current_team}
                           : SpawnPoint{});
  }
  return points;
}

std::vector<MatchRules::TeamRows> sc_net_work::Teams() const {
  std::vector<TeamRows> rows;
  rows.reserve(game.team.size());
  for (size_t t = 0; t < game.team.size(); ++t) {
    const ClassTeam& team = game.team[t];
    const eng::Color* color = TeamColor(static_cast<int>(t));
    rows.push_back({TeamCountry(static_cast<int>(t)), color ? *color : eng::Color(1, 1, 1, 1),
                    team.leave_count, &team.player_info});
  }
  return rows;
}

MatchRules::ShownRules sc_net_work::Rules() const {
  return {bot_difficulty, friendly_fire, drop_weapon, tps};
}

void sc_net_work::OpenMenu() {
  SortList();
  OpenWindow(sc_windows::kMenu);
}

void sc_net_work::LeaveToMenu() {
  runtime().time().set_time_scale(1);
  if (eng::RoomClient* room = Room(); room && room->InRoom()) room->LeaveRoom();
  ReturnToMenu("");
}
