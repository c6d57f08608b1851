// The set-up of the mode objects for a new game or round: control points, the bomb, the flags
// and the weapon rain. The objects' own rules come with their modes.
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_drop_object.h"
#include "game/modes/sc_flag.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/sc_area.h"
#include "weapons/sc_weapon_network.h"

namespace {

// Prepares the mode objects for a new game or round, and each set-up method does nothing when the
// objects it needs are absent. Control points and the bomb go round the teams through NextTeam,
// while flags follow the `team_set` each team plays from. Weapon rain either restarts the aircraft
// or lays crates through PlaceCrate, which takes its weapon from RandomRainWeapon. NextTeam wraps
// at the end, so with 3 teams 2 is followed by 0, and it returns 0 when there are no teams to
// divide by.
int NextTeam(int team, int teams) {
  return teams > 0 ? (team + 1) % teams : 0;
}

}  // namespace

// `start_team` lives on between calls and moves one team further each time. With 3 teams and
// `start_team` 1, the first three points go to teams 1, 2 and 0, and the next call begins with
// team 2.
void sc_net_work::SetControllPoints() {
  const int teams = static_cast<int>(game.team.size());
  if (type_mod != EnumMod::CapturePoint || controll_point.empty() || teams == 0) return;
  // All points are reset first, because the loop below hands out only as many points as there are
  // teams.
  for (const auto& point : controll_point) {
    if (point) point->Reset();
  }
  // The first points, one per team, go out starting at `start_team`.
  int team = start_team % teams;
  for (int i = 0; i < teams && i < static_cast<int>(controll_point.size()); ++i) {
    if (sc_controll_point* point = controll_point[i].Get()) {
      point->current_team = team;
      point->procent = 100;
    }
    // This stands outside the null check, so a missing point still uses up its team's turn.
    team = NextTeam(team, teams);
  }
  start_team = NextTeam(start_team, teams);
  // The count reads `current_team`, so it has to follow the handing out above.
  CalculateControllPoints();
}

// Counts from zero each time, so repeated calls don't add up. A missing point, or one whose owner
// is not a valid team index, counts for nobody.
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
    ModeRadarIcon(bomb->script_radar_icon, EnumRadarIcon::bomb, &bomb->object());
  }
}

// Works in two passes: the first brings every flag to the None condition, the second gives a flag
// to each team whose `team_set` is a valid index.
void sc_net_work::SetFlags() {
  for (const ClassTeamSet& set : game.team_set) {
    sc_flag* flag = set.flag.Get();
    if (!flag) continue;
    flag->SetCondition(sc_flag::EnumCondition::None);
    // A base no team plays from keeps its flag away: its team counts as applied.
    flag->old_team = flag->team;
  }
  for (size_t t = 0; t < game.team.size(); ++t) {
    const int s = game.team[t].team_set;
    if (s < 0 || s >= static_cast<int>(game.team_set.size())) continue;
    sc_flag* flag = game.team_set[s].flag.Get();
    if (!flag) continue;
    // TintFlagIcons looks up its colour from the flag's team, so the team is set first.
    flag->SetTeam(static_cast<int>(t));
    TintFlagIcons(*flag);
  }
}

void sc_net_work::TintFlagIcons(sc_flag& _flag) {
  const eng::Color* colour = TeamColor(_flag.team);
  sc_radar_icon* icon = ModeRadarIcon(_flag.radar_icon, EnumRadarIcon::flag, &_flag.object());
  sc_radar_icon* base =
      ModeRadarIcon(_flag.radar_icon_base, EnumRadarIcon::flag_base, _flag.base_point.Get());
  // Both icons are requested before this check, so a team without a colour still gets them, just
  // untinted.
  if (!colour) return;
  if (icon) icon->SetColor(*colour);
  if (base) base->SetColor(*colour);
}

void sc_net_work::SetWeaponRain() {
  if (sc_air* air = game.helicopter.Get()) {
    air->SetCondition(sc_air::EnumCondition::None);
    air->SetCondition(sc_air::EnumCondition::Fly);
    // Crates are laid only on a map without the aircraft.
    return;
  }
  if (game.drop_objects.empty() || game.drop_point.empty()) return;
  for (int i = 0; i < kRainCrates; ++i) PlaceCrate();
}

// One crate of a map without the aircraft, lying at a random spot of a random drop zone.
void sc_net_work::PlaceCrate() {
  auto& random = runtime().random();
  const sc_area* zone = game.drop_point[random.Range(0, static_cast<int>(game.drop_point.size()))].Get();
  const eng::TemplateRef& crate =
      game.drop_objects[random.Range(0, static_cast<int>(game.drop_objects.size()))];
  // An empty zone or template entry uses up its turn, so fewer than `kRainCrates` crates may
  // appear.
  if (!zone || !crate) return;
  const eng::Vector3 centre = zone->transform().position();
  // `width` and `height` act as half extents, and `height` runs along z. A zone at x 50 with width
  // 10 gives x from 40 to 60.
  const eng::Vector3 at{centre.x + random.Range(-zone->width, zone->width), centre.y,
                        centre.z + random.Range(-zone->height, zone->height)};
  eng::Object* ob = CreateFromTemplate(*crate.get, crate.path, at, eng::Quaternion::Identity());
  if (!ob) return;
  ob->transform().set_euler_angles({0, static_cast<float>(random.Range(0, 360)), 0});
  sc_drop_object* drop = ob->GetComponent<sc_drop_object>();
  if (!drop) return;
  drop->SetCondition(sc_drop_object::EnumCondition::Dropped);
  drop->script_game = script_game.Get();
  sc_weapon_network* pickup = drop->script_weapon.Get();
  if (!pickup) return;
  pickup->script_game = script_game.Get();
  pickup->weapon = RandomRainWeapon();
}

// A weapon listed twice is drawn twice as often. Without a list the result is 0, which FindWeapon
// does not accept as a weapon.
int sc_net_work::RandomRainWeapon() const {
  const ClassGameMod* mod = CurrentMod();
  if (!mod || mod->random_weapon.empty()) return 0;
  return mod->random_weapon[runtime().random().Range(0, static_cast<int>(mod->random_weapon.size()))];
}
