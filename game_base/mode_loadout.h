#pragma once
// The loadout a mode hands out at a reset: the weapon ladder's rung in the tournaments, random
// arms and wearables in RandomWeapon and SniperDuel, the country's first weapon elsewhere.
// Shared by the local player's loadout and the bots' records.
#include "game_base/class_player_info.h"
#include "game_base/world_rules.h"

class ClassCountry;
class ClassGameMod;

// Spare magazines given with each kind of slot.
struct LoadoutClips {
  int ladder = 0;    // the tournaments' ladder weapon
  int duel = 0;      // RandomWeapon and SniperDuel
  int standard = 0;  // every other mode's first weapon
};

// Fills the weapon slots and wearables of `info` for `mode`. `wt_weapon`, the ladder rung, is
// clamped to the country's ladder and stored back. `rules` may be null.
void FillModeLoadout(ClassPlayerInfo& info, WorldRules::EnumMod mode, const ClassCountry& country,
                     const ClassGameMod* rules, int& wt_weapon, const LoadoutClips& clips);
