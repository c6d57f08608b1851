// The local player's side of a new round or game: money and record resets, the fresh loadout
// of each mode and the weapons carried over from the last round.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/sc_net_work.h"
#include "game_base/mode_loadout.h"

namespace {

// Prepares the local player for a new game or round. ResetPlayerParams clears kills and deaths and
// then runs ResetPlayerParamsLevel, which clears money and ladder progress and rebuilds the
// loadout through ResetPlayerInfo. UpdateWeapon does the opposite and writes the weapons still
// held back into the loadout.
constexpr LoadoutClips kPlayerClips{9999, 6, 3};
constexpr int kTesterStartMoney = 50000;
constexpr int kMoneyPerRank = 2000;
constexpr int kGrenadeSlot = 3;

}  // namespace

void sc_net_work::ResetPlayerParams() {
  if (!SenderIsMaster("ResetPlayerParams")) return;
  if (sc_player_network* me = my_player_info.Get()) {
    me->kills = 0;
    me->deaths = 0;
  }
  ResetPlayerParamsLevel();
}

void sc_net_work::ResetPlayerParamsLevel() {
  // The ladder rung must be zeroed before ResetPlayerInfo, which reads it to choose the weapons.
  if (sc_player_network* me = my_player_info.Get()) {
    me->money = 0;
    me->wt_weapon = 0;
    me->wt_score = 0;
    me->death = false;
  }
  ResetPlayerInfo();
  // Emptied first, so the start money isn't added to what was left over.
  money = 0;
  const ClassGameMod* mod = CurrentMod();
  if (mod && mod->money_operation) AddStartMoney(start_money ? kTesterStartMoney : mod->start_money);
}

void sc_net_work::AddStartMoney(int _base) {
  // A base of 800 at rank 3 gives 800 + 2000 * 3 = 6800.
  AddMoney(_base + kMoneyPerRank * rank, 1, false, false, max_money);
}

void sc_net_work::ResetPlayerInfo() {
  // Saved because the reset below wipes the whole structure, and the team has to survive it.
  const int team = player_current_info.team;
  const ClassCountry* c = TeamCountry(team);
  if (c) current_country = *c;
  player_current_info = ClassPlayerInfo{};
  player_current_info.team = team;
  sc_player_network* me = my_player_info.Get();
  int rung = me ? me->wt_weapon : 0;
  // The weapon rain arms the players from its crates alone.
  if (c && type_mod != EnumMod::WeaponRain) {
    FillModeLoadout(player_current_info, type_mod, *c, CurrentMod(), rung, kPlayerClips);
  }
  // The rung is stored again after the loadout has been filled, so the record agrees with the
  // value used there.
  if (me) me->wt_weapon = rung;
  inventory.fill(0);
  player_weapon.clear();
}

void sc_net_work::UpdateWeapon() {
  ClassPlayerInfo& info = player_current_info;
  // With no carried weapons the loadout stays as it is, grenades included.
  if (!player_weapon.empty()) {
    std::vector<int> grenades;
    for (const ClassWeapon& w : player_weapon) {
      if (w.type_inventory >= 0 && w.type_inventory < kGrenadeSlot) {
        info.weapon[w.type_inventory].weapon = w.index;
        info.weapon[w.type_inventory].clips = w.clips;
      } else if (w.type_inventory == kGrenadeSlot) {
        // Clips and bullets both count as grenades, and negative values as none. With 2 clips, 1
        // bullet and room for 2, only 2 are added.
        const int64_t count = int64_t{std::max(0, w.clips)} + std::max(0, w.bullets);
        const auto room = static_cast<int64_t>(info.grenade.size() - grenades.size());
        grenades.insert(grenades.end(), static_cast<size_t>(std::min(count, room)), w.index);
      }
    }
    for (size_t i = 0; i < info.grenade.size(); ++i) {
      // Slots past the carried grenades are cleared, so none of the old loadout remain.
      info.grenade[i] = i < grenades.size() ? grenades[i] : 0;
    }
  }
  // Items keep their order, gaps closed.
  std::stable_partition(info.inventory.begin(), info.inventory.end(),
                        [](int item) { return item != 0; });
}
