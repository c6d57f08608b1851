/*
 * Reaches the MatchRules side of a rules object by a run-time cross-cast between sibling bases;
 * null in gives null out.
 */
#include "game_base/match_rules.h"

#include "game_base/world_rules.h"

MatchRules* MatchRules::Of(WorldRules* rules) {
  return dynamic_cast<MatchRules*>(rules);
}

const MatchRules* MatchRules::Of(const WorldRules* rules) {
  return dynamic_cast<const MatchRules*>(rules);
}
