/*
 * Writes a mode's starting arms into a player record. FillModeLoadout picks a filler by mode, and
 * the fillers go through SetSlot, which keeps weapon and clip count consistent. Slots and
 * wearables a filler does not mention keep their earlier contents: the tournaments and the default
 * case write slot 0 alone.
 */
#include "game_base/mode_loadout.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game_base/game_rules_records.h"

namespace {

constexpr int kWearablePoints = 100;

// A uniform entry of a list, or 0 for an empty one.
int RandomEntry(const std::vector<int>& list) {
  // The early return keeps an empty list from being indexed; 0 stands for no weapon or wearable.
  if (list.empty()) return 0;
  return list[eng::CurrentRuntime().random().Range(0, static_cast<int>(list.size()))];
}

const std::vector<int>* WeaponList(const ClassCountry& c, size_t slot) {
  return slot < c.weapon.size() ? &c.weapon[slot].value : nullptr;
}

int FirstWeapon(const ClassCountry& c) {
  const std::vector<int>* list = WeaponList(c, 0);
  return list && !list->empty() ? list->front() : 0;
}

void SetSlot(ClassPlayerInfo& info, size_t slot, int weapon, int clips) {
  info.weapon[slot].weapon = weapon;
  // An empty slot never keeps magazines: weapon 0 with 3 clips is stored as 0 and 0.
  info.weapon[slot].clips = weapon > 0 ? clips : 0;
}

void FillLadder(ClassPlayerInfo& info, const std::vector<int>& ladder, int& rung, int clips) {
  if (ladder.empty()) return;
  // `rung` is the caller's variable, so the clamped value persists: with 5 entries, 7 becomes 4
  // and -1 becomes 0. The check above also matters here, since an empty ladder would give clamp an
  // upper bound below its lower one.
  rung = std::clamp(rung, 0, static_cast<int>(ladder.size()) - 1);
  SetSlot(info, 0, ladder[rung], clips);
}

void FillRandomWeapon(ClassPlayerInfo& info, const ClassCountry& c, int clips) {
  SetSlot(info, 0, FirstWeapon(c), clips);
  // A country without a list 2 leaves slot 2 as it was, whereas an empty list 2 clears it.
  if (const std::vector<int>* list = WeaponList(c, 2)) SetSlot(info, 2, RandomEntry(*list), clips);
  info.backpack = c.backpack;
  info.armor = RandomEntry(c.armor);
  info.helmet = RandomEntry(c.helmet);
  info.armor_health = kWearablePoints;
  info.helmet_health = kWearablePoints;
}

void FillSniperDuel(ClassPlayerInfo& info, const ClassCountry& c, const ClassGameMod* rules,
                    int clips) {
  SetSlot(info, 0, FirstWeapon(c), clips);
  // The second weapon comes from the mode's rules, not the country; with null rules slot 2 stays
  // unchanged.
  if (rules) SetSlot(info, 2, RandomEntry(rules->random_weapon), clips);
  info.backpack = c.backpack;
}

}  // namespace

void FillModeLoadout(ClassPlayerInfo& info, WorldRules::EnumMod mode, const ClassCountry& country,
                     const ClassGameMod* rules, int& wt_weapon, const LoadoutClips& clips) {
  using Mod = WorldRules::EnumMod;
  switch (mode) {
    case Mod::WeaponTournament:
      return FillLadder(info, country.weapon_wt, wt_weapon, clips.ladder);
    case Mod::SniperTournament:
      return FillLadder(info, country.weapon_st, wt_weapon, clips.ladder);
    case Mod::RandomWeapon:
      return FillRandomWeapon(info, country, clips.duel);
    case Mod::SniperDuel:
      return FillSniperDuel(info, country, rules, clips.duel);
    default:
      SetSlot(info, 0, FirstWeapon(country), clips.standard);
  }
}
