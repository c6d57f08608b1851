// The set-up of the mode objects for a new game or round: control points, the bomb, the flags
// and the weapon rain. The objects' own rules come with their modes.
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_controll_point.h"
#include "game/sc_net_work.h"

namespace {

int NextTeam(int team, int teams) {
  return teams > 0 ? (team + 1) % teams : 0;
}

}  // namespace

void sc_net_work::SetControllPoints() {
  const int teams = static_cast<int>(game.team.size());
  if (type_mod != EnumMod::CapturePoint || controll_point.empty() || teams == 0) return;
  for (const auto& point : controll_point) {
    if (point) point->Reset();
  }
  // The first points, one per team, go out starting at `start_team`.
  int team = start_team % teams;
  for (int i = 0; i < teams && i < static_cast<int>(controll_point.size()); ++i) {
    if (sc_controll_point* point = controll_point[i].Get()) point->current_team = team;
    team = NextTeam(team, teams);
  }
  start_team = NextTeam(start_team, teams);
  CalculateControllPoints();
}

void sc_net_work::CalculateControllPoints() {
  for (ClassTeam& team : game.team) team.controll_points = 0;
  for (const auto& point : controll_point) {
    const int t = point ? point->current_team : -1;
    if (t >= 0 && t < static_cast<int>(game.team.size())) ++game.team[t].controll_points;
  }
}

void sc_net_work::SetBomb() {
  if (sc_bomb* bomb = game.bomb.Get()) {
    bomb->team = NextTeam(bomb->team, static_cast<int>(game.team.size()));
  }
}

void sc_net_work::SetFlags() {
  for (const ClassTeamSet& set : game.team_set) {
    if (set.flag) set.flag->SetCondition(sc_flag::EnumCondition::None);
  }
  for (size_t t = 0; t < game.team.size(); ++t) {
    const int s = game.team[t].team_set;
    if (s < 0 || s >= static_cast<int>(game.team_set.size())) continue;
    if (sc_flag* flag = game.team_set[s].flag.Get()) flag->team = static_cast<int>(t);
  }
}

void sc_net_work::SetWeaponRain() {
  // The crates dropped without an aircraft come with the crates themselves.
  if (sc_air* air = game.helicopter.Get()) {
    air->SetCondition(sc_air::EnumCondition::None);
    air->SetCondition(sc_air::EnumCondition::Fly);
  }
}
