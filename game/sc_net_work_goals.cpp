// The mode's goals as the bot brain reads them: snapshots of the bomb, the flags, the control
// points and the map's areas.
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_controll_point.h"
#include "game/sc_net_work.h"

namespace {

// Turns the mode's live objects into plain goal values that the bots can read without touching the
// scene. Each snapshot starts empty and is filled only when its object is present, so a caller
// must test exists, or the list's size, before using a position. The values are copies and have to
// be fetched again to follow a moving bomb or flag.
eng::Vector3 PositionOf(const eng::Object* object) {
  return object ? object->transform().position() : eng::Vector3::Zero();
}

}  // namespace

const std::vector<eng::Ref<sc_area>>& sc_net_work::PatrolAreas() const {
  return game.patch_point;
}

const std::vector<eng::Ref<sc_area>>* sc_net_work::TeamSpawnAreas(int team) const {
  // Two lookups in a row: the team names its set and the set holds the areas. Either index may be
  // out of range, and null then means that there are no areas.
  if (team < 0 || team >= static_cast<int>(game.team.size())) return nullptr;
  const int set = game.team[team].team_set;
  if (set < 0 || set >= static_cast<int>(game.team_set.size())) return nullptr;
  return &game.team_set[set].spawn_area;
}

std::vector<eng::Vector3> sc_net_work::BombSites() const {
  std::vector<eng::Vector3> sites;
  // Empty references are skipped, so an index in the result need not match the one in
  // game.bomb_point.
  for (const eng::Ref<eng::Object>& site : game.bomb_point) {
    if (site) sites.push_back(PositionOf(site.Get()));
  }
  return sites;
}

BombGoal sc_net_work::Bomb() const {
  BombGoal goal;
  const sc_bomb* bomb = game.bomb.Get();
  // An inactive bomb counts as absent, and the goal goes back with its defaults.
  if (!bomb || !bomb->object().active_in_hierarchy()) return goal;
  goal.exists = true;
  goal.condition = static_cast<int>(bomb->condition);
  goal.team = bomb->team;
  goal.position = bomb->transform().position();
  goal.diffuser = bomb->diffuser.Get();
  return goal;
}

FlagGoal sc_net_work::TeamFlag(int team) const {
  FlagGoal goal;
  if (team < 0 || team >= static_cast<int>(game.team.size())) return goal;
  const int set = game.team[team].team_set;
  if (set < 0 || set >= static_cast<int>(game.team_set.size())) return goal;
  const sc_flag* flag = game.team_set[set].flag.Get();
  if (!flag || !flag->object().active_in_hierarchy()) return goal;
  goal.exists = true;
  goal.condition = static_cast<int>(flag->condition);
  goal.team = flag->team;
  goal.position = flag->transform().position();
  // A flag without a base point reports its current position as its base.
  goal.base_point = flag->base_point ? PositionOf(flag->base_point.Get()) : goal.position;
  return goal;
}

std::vector<ControllPointGoal> sc_net_work::ControllPoints() const {
  std::vector<ControllPointGoal> points;
  for (const eng::Ref<sc_controll_point>& ref : controll_point) {
    sc_controll_point* point = ref.Get();
    if (!point) continue;
    // The entry keeps a pointer to the point's object, so it should not outlive the frame's use of
    // it.
    points.push_back(
        {&point->object(), point->current_team, point->distance, point->transform().position()});
  }
  return points;
}
