// A match bot's purchases: its loadout from its team's nation, paid from its own money, then
// the loadout's weapons in its hands.
#include "characters/sc_man.h"
#include "city/sc_bot_new.h"
#include "engine/core/runtime.h"
#include "game_base/class_weapon.h"
#include "game_base/game_rules_records.h"
#include "game_base/item_records.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "weapons/sc_weapon.h"

namespace {

// Both money limits are strict: a bot with exactly 15000 still tosses for its gear, one with 15001
// wants all three pieces.
constexpr int kWantsAll = 15000;
constexpr int kBestGear = 30000;
constexpr int kBotClips = 10000;

// Entry `slot` of the nation's weapon lists: a random weapon, or its first; 0 when empty.
int NationWeapon(const ClassCountry& nation, size_t slot, eng::Random* random) {
  // 0 means no weapon, both for a slot beyond the nation's lists and for an empty list; callers
  // test for it before buying.
  if (slot >= nation.weapon.size() || nation.weapon[slot].value.empty()) return 0;
  const std::vector<int>& list = nation.weapon[slot].value;
  if (!random) return list.front();
  // The integer Range leaves its upper end out, so a list of three draws 0, 1 or 2.
  return list[static_cast<size_t>(random->Range(0, static_cast<int>(list.size())))];
}

int RandomOf(const std::vector<int>& list, eng::Random& random) {
  if (list.empty()) return 0;
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

template <class T>
const T* Entry(const std::vector<T>& catalogue, int position) {
  // Position 0 is refused although the vector has such an element, because loadouts use 0 for an
  // empty slot. A catalogue of four entries answers to 1, 2 and 3.
  if (position < 1 || position >= static_cast<int>(catalogue.size())) return nullptr;
  return &catalogue[static_cast<size_t>(position)];
}

}  // namespace

const ClassCountry* sc_bot_new::Nation() {
  const WorldRules* network = Network();
  const sc_player_network* record = Record();
  return network && record ? network->TeamCountry(record->team) : nullptr;
}

bool sc_bot_new::Pay(sc_player_network& record, int price) {
  // A refused payment leaves the money untouched. The negative check also turns the -1 that
  // BuyWeapon uses for an unknown weapon into a refusal.
  if (price < 0 || record.money < price) return false;
  record.money -= price;
  return true;
}

void sc_bot_new::AddLoadoutWeapon(int catalogue, bool replace) {
  const WorldAssets* game = Game();
  sc_weapon* weapons = Weapons();
  const ClassWeapon* entry = game ? Entry(game->weapon, catalogue) : nullptr;
  if (!weapons || !entry) return;
  // The weapon is added by the entry's own index field, not by the catalogue position passed in.
  weapons->AddWeapon(entry->index, false, -1, kBotClips, replace, false);
}

void sc_bot_new::SelectLastWeapon() {
  sc_weapon* weapons = Weapons();
  // An empty list must be skipped, as size minus one would select -1.
  if (weapons && !weapons->weapon.empty()) {
    weapons->SelectWeapon(static_cast<int>(weapons->weapon.size()) - 1, false);
  }
}

void sc_bot_new::BuyWeapon() {
  sc_man* man = Man();
  sc_player_network* record = Record();
  const ClassCountry* nation = Nation();
  const WorldAssets* game = Game();
  if (!man || man->death || !record || !nation || !game) return;
  auto& random = runtime().random();
  const int pistol = NationWeapon(*nation, 0, &random);
  const int second = NationWeapon(*nation, 1, &random);
  const int main = NationWeapon(*nation, 2, &random);
  int armor = nation->armor.empty() ? 0 : nation->armor.front();
  int helmet = nation->helmet.empty() ? 0 : nation->helmet.front();
  bool want_armor = random.Range(0, 2) == 0;
  bool want_helmet = random.Range(0, 2) == 0;
  bool want_backpack = random.Range(0, 2) == 0;
  // Read once before anything is paid, so the gear tier does not drop as purchases shrink the
  // balance. With 20000 the bot wants everything and draws random armour and helmet; with 40000 it
  // takes the last of each list.
  const int money = record->money;
  if (money > kWantsAll) want_armor = want_helmet = want_backpack = true;
  if (money > kWantsAll && money <= kBestGear) {
    armor = RandomOf(nation->armor, random);
    helmet = RandomOf(nation->helmet, random);
  }
  if (money > kBestGear) {
    armor = nation->armor.empty() ? 0 : nation->armor.back();
    helmet = nation->helmet.empty() ? 0 : nation->helmet.back();
  }
  // A reference into the participant record, so what is bought here stays there, and slots filled
  // earlier are not paid for again.
  ClassPlayerInfo& loadout = record->player_info;
  // The pistol costs nothing and is replaced on each call.
  loadout.weapon[0].weapon = pistol;
  auto price_of = [&](int w) {
    const ClassWeapon* entry = Entry(game->weapon, w);
    return entry ? entry->price : -1;
  };
  // One call buys at most one of these two weapons: the main one first, the second when slot 2 is
  // filled, the nation lists no main weapon or the money is short. Pay stands last in the
  // condition so that money leaves only when the slot is really free.
  if (loadout.weapon[2].weapon == 0 && main > 0 && Pay(*record, price_of(main))) {
    loadout.weapon[2].weapon = main;
  } else if (loadout.weapon[1].weapon == 0 && second > 0 && Pay(*record, price_of(second))) {
    loadout.weapon[1].weapon = second;
  }
  // Helmets and backpacks are priced from the armour catalogue, like armour.
  auto wear = [&](bool wanted, int& slot, int choice) {
    const ClassArmor* entry = Entry(game->armor, choice);
    if (wanted && slot == 0 && entry && Pay(*record, entry->price)) slot = choice;
  };
  wear(want_armor, loadout.armor, armor);
  wear(want_helmet, loadout.helmet, helmet);
  wear(want_backpack, loadout.backpack, nation->backpack);
  // Copied from the record rather than from the choices above, so gear kept from an earlier
  // purchase is worn as well.
  man->armor = loadout.armor;
  man->helmet = loadout.helmet;
  man->back_pack = loadout.backpack;
  for (const ClassPlayerInfoWeapon& slot : loadout.weapon) {
    if (slot.weapon >= 1) AddLoadoutWeapon(slot.weapon, true);
  }
  SelectLastWeapon();
}

void sc_bot_new::BuyPistol() {
  sc_man* man = Man();
  sc_player_network* record = Record();
  const ClassCountry* nation = Nation();
  if (!man || man->death || !record || !nation) return;
  // A null generator picks the first pistol of the list, so this purchase is the same each time;
  // no money is taken.
  const int pistol = NationWeapon(*nation, 0, nullptr);
  record->player_info.weapon[0].weapon = pistol;
  if (pistol < 1) return;
  AddLoadoutWeapon(pistol, false);
  SelectLastWeapon();
}

void sc_bot_new::BuyWeaponTournament() {
  sc_man* man = Man();
  sc_player_network* record = Record();
  if (!man || man->death || !record) return;
  // A reference, so the fallback chosen below is also stored in the record. A weapon already in
  // the slot is kept, and the nation's first pistol fills only an empty one.
  int& weapon = record->player_info.weapon[0].weapon;
  if (weapon < 1) {
    const ClassCountry* nation = Nation();
    weapon = nation ? NationWeapon(*nation, 0, nullptr) : 0;
  }
  if (weapon < 1) return;
  AddLoadoutWeapon(weapon, false);
  SelectLastWeapon();
}
