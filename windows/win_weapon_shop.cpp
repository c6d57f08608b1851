/*
 * Drives the shop's three pages from the buttons and list positions read each frame. Activate2 and
 * Activate3 fill the weapon and equipment lists for the chosen type; CheckWeapons and
 * CheckEquipment then copy the shown entry, draw its bars and set which buttons can be used. Both
 * checks also return whether the character already has the item, and the purchase methods call
 * them first, since that answer decides what may be sold. After a purchase they run again so the
 * buttons match the new state. Prices come from the catalogue entry or, for clips, from
 * bullets_price.
 */
#include "windows/win_weapon_shop.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/core/reflect.h"
#include "game_base/game_rules_records.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_bar.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

constexpr int kProtectionText = 104;
constexpr int kFullHealth = 100;
constexpr float kBarMax = 100;
// Seconds between shots up to which the fire-rate bar falls in a straight line. Slower weapons
// (snipers, launchers, grenades) read lower the slower they are, but stay above zero: the
// straight line would go negative on a bar that starts at zero.
constexpr float kSlowShot = 0.9f;

using win::Enable;

// The same number sets the length and the text, so the bar functions must return values meant for
// a scale of kBarMax.
void SetBar(gui_bar* bar, int value) {
  if (!bar) return;
  bar->count_0 = kBarMax;
  bar->count_1 = static_cast<float>(value);
  bar->text = std::to_string(value);
}

}  // namespace

// ---- the bars ----

int win_weapon_shop::DamageBar(const ClassWeapon& w) {
  // A third of the damage on a base of 30: damage 30 gives 10 + 30 = 40, and damage 210 gives 100,
  // a full bar.
  return static_cast<int>(std::ceil(w.damage / 3)) + 30;
}

int win_weapon_shop::AccuracyBar(const ClassWeapon& w) {
  // Both spread values lower the bar: accuracy 2 with accuracy_max 50 gives 40 + 5 = 45, so the
  // bar shows 55. A spread above 100 is held at 0 by the clamp.
  const int spread = static_cast<int>(w.accuracy * 20 + w.accuracy_max / 10);
  return std::clamp(100 - spread, 0, 100);
}

int win_weapon_shop::FireRateBar(const ClassWeapon& w) {
  // A negative interval counts as 0, which keeps the bar from passing 100.
  const float seconds = std::max(0.0f, w.fire_rate);
  if (seconds <= kSlowShot) return 100 - static_cast<int>(seconds * 100);
  // The tail starts where the line ends: at 0.9 s both give 10. Beyond that it is about 9 /
  // seconds, so 0.5 s reads 50 on the line, while 1.8 s reads 5 and 3 s reads 3 on the tail. The
  // lower limit of 1 catches very long intervals that would round to 0.
  const float tail = (100 - kSlowShot * 100) * kSlowShot / seconds;
  return std::max(1, static_cast<int>(std::lround(tail)));
}

// ---- opening ----

void win_weapon_shop::Activate() {
  // Both lists are rebuilt for the types chosen last; the page on show is left as it is.
  Activate2();
  Activate3();
}

void win_weapon_shop::OpenWindow(int index) {
  window_index = index;
  // Exactly the page at index becomes active; an index outside the list hides them all.
  for (int i = 0; i < static_cast<int>(window.size()); ++i) {
    if (eng::Object* page = window[static_cast<size_t>(i)].Get()) page->SetActive(i == index);
  }
}

void win_weapon_shop::Activate2() {
  gui_inventory* list = inventory.Get();
  const WorldAssets* game = Catalogue();
  if (!list) return;
  // Emptied before the offer is looked up, so a mode without weapons of this type shows nothing.
  // The position returns to 0 because the old one could lie past the end of a shorter list.
  list->objects.clear();
  list->select_num = 0;
  const std::vector<int>* offer = Offer();
  if (!offer || !game) return;
  for (int id : *offer) {
    if (!win::InRange(id, game->weapon)) continue;
    const ClassWeapon& w = game->weapon[static_cast<size_t>(id)];
    ClassISObject cell;
    cell.text_0 = w.name;
    cell.image = w.image;
    cell.price = w.price;
    list->objects.push_back(std::move(cell));
  }
}

void win_weapon_shop::Activate3() {
  gui_inventory* list = inventory_equipment.Get();
  const std::vector<ClassArmor>* catalogue = EquipmentList();
  if (!list) return;
  list->objects.clear();
  list->select_num = 0;
  if (!catalogue) return;
  // Starts at 1 because index 0 stands for wearing nothing, as the test worn > 0 in CheckEquipment
  // shows.
  for (int i = 1; i < static_cast<int>(catalogue->size()); ++i) {
    const ClassArmor& a = (*catalogue)[static_cast<size_t>(i)];
    if (!Offered(a)) continue;
    ClassISObject cell;
    cell.text_0 = a.name;
    cell.image = a.res_image.path;
    // The list position differs from the catalogue position once an entry is left out. With
    // entries 1 to 3 and entry 2 not offered, list position 1 is catalogue entry 3, and
    // ShownEquipment finds it through this index.
    cell.index = i;
    cell.price = a.price;
    list->objects.push_back(std::move(cell));
  }
}

// ---- lookups ----

const WorldAssets* win_weapon_shop::Catalogue() const {
  const sc_windows* w = script_windows.Get();
  // The catalogue set on the windows object comes first; the one found through WorldAssets::Of is
  // the fallback.
  return w && w->script_game ? w->script_game.Get() : WorldAssets::Of(*this);
}

sc_man* win_weapon_shop::LocalMan() {
  const WorldRules* net = script_network.Get();
  return net ? net->script_man.Get() : nullptr;
}

sc_weapon* win_weapon_shop::LocalWeapons() {
  const sc_man* man = LocalMan();
  return man ? man->script_weapon.Get() : nullptr;
}

const std::vector<int>* win_weapon_shop::Offer() const {
  const WorldRules* net = script_network.Get();
  const ClassGameMod* mod = net ? net->CurrentMod() : nullptr;
  if (!mod || mod->team.empty()) return nullptr;
  // The table of the first team serves everyone: the character's own team is not consulted. The
  // returned pointer refers to the mode's table, not to a copy.
  const std::vector<ClassInt>& types = mod->team.front().weapon;
  return win::InRange(weapon_type, types) ? &types[static_cast<size_t>(weapon_type)].value
                                          : nullptr;
}

const ClassWeapon* win_weapon_shop::ShownWeapon() const {
  const std::vector<int>* offer = Offer();
  const gui_inventory* list = inventory.Get();
  const WorldAssets* game = Catalogue();
  if (!offer || !list || !game || !win::InRange(list->select_num, *offer)) return nullptr;
  // Two steps: the list position picks an entry of the offer, and that entry is the catalogue
  // index. With an offer of 4 and 9, position 1 shows weapon 9.
  const int id = (*offer)[static_cast<size_t>(list->select_num)];
  return win::InRange(id, game->weapon) ? &game->weapon[static_cast<size_t>(id)] : nullptr;
}

// Returns the holder's own element, so changes to it reach the character. Fetch it again after
// AddWeapon, since a growing list may move its elements.
ClassWeapon* win_weapon_shop::HeldCopy(int id) {
  sc_weapon* holder = LocalWeapons();
  if (!holder) return nullptr;
  for (ClassWeapon& w : holder->weapon) {
    if (w.index == id) return &w;
  }
  return nullptr;
}

const std::vector<ClassArmor>* win_weapon_shop::EquipmentList() const {
  const WorldAssets* game = Catalogue();
  if (!game) return nullptr;
  return equipment_type == kHelmets ? &game->helmet : &game->armor;
}

bool win_weapon_shop::Offered(const ClassArmor& a) const {
  const WorldAssets* game = Catalogue();
  if (equipment_type == kHelmets || !game) return true;
  // Compared by index, because a helmet can also be an entry of the armour catalogue and would
  // otherwise appear on both pages.
  const auto same = [&](const ClassArmor& h) { return h.index == a.index; };
  return a.defence > 0 && std::none_of(game->helmet.begin(), game->helmet.end(), same);
}

const ClassArmor* win_weapon_shop::ShownEquipment() const {
  const gui_inventory* list = inventory_equipment.Get();
  const std::vector<ClassArmor>* catalogue = EquipmentList();
  if (!list || !catalogue || !win::InRange(list->select_num, list->objects)) return nullptr;
  const int at = list->objects[static_cast<size_t>(list->select_num)].index;
  return win::InRange(at, *catalogue) ? &(*catalogue)[static_cast<size_t>(at)] : nullptr;
}

// Gives -1 for a kind outside the price list, which tells a missing price from a price of 0.
int win_weapon_shop::ClipPrice(int bullet_type) const {
  return win::InRange(bullet_type, bullets_price) ? bullets_price[static_cast<size_t>(bullet_type)]
                                                  : -1;
}

// ---- the checks ----

bool win_weapon_shop::CheckWeapons() {
  // True only when the character holds the shown weapon. False covers two cases, nothing shown and
  // not held, and in the first shop_weapon keeps its earlier content. A caller that goes on after
  // false must therefore ask ShownWeapon again, as BuyWeapon does.
  const ClassWeapon* shown = ShownWeapon();
  if (!shown) {
    ShowBuyButton(false);
    ShowClipGroup(false);
    return false;
  }
  shop_weapon = *shown;
  ShowBars(shop_weapon);
  const ClassWeapon* held = HeldCopy(shop_weapon.index);
  if (!held) {
    ShowBuyButton(true);
    ShowClipGroup(false);
    return false;
  }
  // Only a copy for reading: purchases change the weapon through HeldCopy, as a change made here
  // would not reach the character.
  current_weapon = *held;
  ShowHeld(*held);
  return true;
}

void win_weapon_shop::ShowBars(const ClassWeapon& w) {
  SetBar(bar_damage.Get(), DamageBar(w));
  SetBar(bar_accuracy.Get(), AccuracyBar(w));
  SetBar(bar_firerate.Get(), FireRateBar(w));
}

void win_weapon_shop::ShowHeld(const ClassWeapon& held) {
  // At most one way to buy stays open for a held weapon. With clips and a bullet_type of 2 the
  // clip group shows; with clips and bullet_type 0 the buy button shows; with neither clips nor
  // max_bullets both are hidden.
  const bool loads = shop_weapon.clips != 0 || shop_weapon.max_bullets != 0;
  const bool ammunition = shop_weapon.bullet_type != 0;
  ShowClipGroup(loads && ammunition);
  ShowBuyButton(loads && !ammunition);
  const int kind = held.bullet_type;
  if (gui_label* label = lab_bullets.Get()) {
    label->texture = win::InRange(kind, bullets_type) ? bullets_type[static_cast<size_t>(kind)]
                                                      : TexturePath{};
  }
  if (gui_button2* clip = but_buy_bullets.Get()) clip->text = win::Dollars(ClipPrice(kind));
}

void win_weapon_shop::ShowBuyButton(bool on) {
  Enable(but_buy.Get(), on);
}

void win_weapon_shop::ShowClipGroup(bool on) {
  if (eng::Object* group = bullets.Get()) group->SetActive(on);
}

bool win_weapon_shop::CheckEquipment() {
  const ClassArmor* shown = ShownEquipment();
  if (gui_label* label = lab_defence.Get()) {
    if (const sc_language* table = script_language.Get()) {
      table->Read(table->text_0, kProtectionText, label->text);
    }
  }
  if (shown) shop_equipment = *shown;
  SetBar(bar_defence.Get(), shown ? shown->defence : 0);
  const sc_man* man = LocalMan();
  bool full = false;
  if (man && shown) {
    const bool armour = equipment_type != kHelmets;
    const int worn = armour ? man->armor : man->helmet;
    const int health = armour ? man->health_armor : man->health_helmet;
    // The worn piece is an index of the whole equipment catalogue, as the entry's own index is.
    full = worn > 0 && worn == shown->index && health >= kFullHealth;
  }
  Enable(but_buy_equipment.Get(), !full);
  return full;
}

// ---- each frame ----

void win_weapon_shop::Update() {
  WorldRules* net = script_network.Get();
  if (!net) return;
  // A true result ends the frame here, before any page reads its buttons.
  if (win::MoneyAndBack(*net, lab_money.Get(), but_back.Get(), script_windows.Get())) return;
  // Separate tests on purpose of order: when PollMenu opens a page, window_index has changed and
  // that page is already polled in the same frame.
  if (window_index == kMenuPage) PollMenu();
  if (window_index == kWeaponsPage) PollWeapons();
  if (window_index == kEquipmentPage) PollEquipment();
}

void win_weapon_shop::PollMenu() {
  for (int i = 0; i < static_cast<int>(but_menu.size()); ++i) {
    if (!win::Pressed(but_menu[static_cast<size_t>(i)].Get())) continue;
    // Button 0 opens page 1, since page 0 is the menu itself.
    OpenWindow(i + 1);
    return;
  }
}

void win_weapon_shop::PollWeapons() {
  if (win::Pressed(but_back_weapon.Get())) return OpenWindow(kMenuPage);
  for (int i = 0; i < static_cast<int>(but_weap_type.size()); ++i) {
    if (!win::Pressed(but_weap_type[static_cast<size_t>(i)].Get())) continue;
    weapon_type = i;
    Activate2();
    // The new list starts at position 0 without a touch, so the bars and buttons must be brought
    // up to date here.
    CheckWeapons();
  }
  if (gui_inventory* list = inventory.Get(); list && list->selected) {
    CheckWeapons();
    // Without this reset the check would run again in every later frame.
    list->selected = false;
  }
  // Handled after type and selection, so a purchase in the same frame concerns the weapon now
  // shown.
  if (win::Pressed(but_buy.Get())) BuyWeapon();
  if (win::Pressed(but_buy_bullets.Get())) BuyClip();
}

void win_weapon_shop::BuyWeapon() {
  sc_weapon* holder = LocalWeapons();
  WorldRules* net = script_network.Get();
  if (!holder || !net) return;
  if (CheckWeapons()) {
    // A held weapon without an ammunition kind is sold again as one more clip; one with
    // neither clips nor a magazine is not sold again.
    const bool loads = shop_weapon.clips != 0 || shop_weapon.max_bullets != 0;
    if (shop_weapon.bullet_type != 0 || !loads) return;
    ClassWeapon* held = HeldCopy(shop_weapon.index);
    // The copy is tested first, so Pay is not reached unless there is a weapon to receive the
    // clip.
    if (held && win::Pay(net, shop_weapon.price)) ++held->clips;
    CheckWeapons();
    return;
  }
  // Affordability is tested before the weapon is handed over, and the money is taken only at the
  // end, once the weapon is known to have arrived.
  if (!ShownWeapon() || !win::CanPay(net, shop_weapon.price)) return;
  const size_t before = holder->weapon.size();
  holder->AddWeapon(shop_weapon.index, false, -1, -1, false, false);
  // Only a weapon that arrived is paid for.
  if (holder->weapon.size() == before) return;
  // The new weapon is expected at the end of the list: with two weapons before, position 2 is put
  // in hand.
  holder->SelectWeapon(static_cast<int>(holder->weapon.size()) - 1, false);
  win::TakeMoney(*net, shop_weapon.price);
  // The weapon is now held, so this swaps the buy button for the clip group where the weapon uses
  // an ammunition kind.
  CheckWeapons();
}

void win_weapon_shop::BuyClip() {
  // The check comes first because it also refreshes shop_weapon, which the rest of the method
  // reads.
  if (!CheckWeapons() || shop_weapon.bullet_type == 0) return;
  ClassWeapon* held = HeldCopy(shop_weapon.index);
  const int price = ClipPrice(shop_weapon.bullet_type);
  if (held && win::Pay(script_network.Get(), price)) ++held->clips;
  CheckWeapons();
}

void win_weapon_shop::PollEquipment() {
  if (win::Pressed(but_back_equipment.Get())) return OpenWindow(kMenuPage);
  for (int i = 0; i < static_cast<int>(but_equipment_type.size()); ++i) {
    if (!win::Pressed(but_equipment_type[static_cast<size_t>(i)].Get())) continue;
    equipment_type = i;
    Activate3();
    CheckEquipment();
  }
  if (gui_inventory* list = inventory_equipment.Get(); list && list->selected) {
    // Brings defence bar and buy button in line with the touched entry before the buy button is
    // read below.
    CheckEquipment();
    list->selected = false;
  }
  if (win::Pressed(but_buy_equipment.Get())) BuyEquipment();
}

void win_weapon_shop::BuyEquipment() {
  sc_man* man = LocalMan();
  WorldRules* net = script_network.Get();
  const ClassArmor* shown = ShownEquipment();
  // CheckEquipment returns true for the same piece worn at full health, so true means there is
  // nothing to sell.
  if (!man || !net || !shown || CheckEquipment()) return;
  const ClassArmor piece = *shown;
  if (!win::CanPay(net, piece.price)) return;
  if (equipment_type != kHelmets) {
    man->AddArmor(piece.index, true);
  } else {
    man->AddHelmet(piece.index, true);
  }
  // The worn pieces and their health are also kept in the player's record. They are read back from
  // the character, so this must follow AddArmor or AddHelmet; earlier it would store the state
  // before the purchase.
  ClassPlayerInfo& kept = net->player_current_info;
  kept.armor = man->armor;
  kept.helmet = man->helmet;
  kept.armor_health = man->health_armor;
  kept.helmet_health = man->health_helmet;
  win::TakeMoney(*net, piece.price);
  CheckEquipment();
}

// shop_weapon, current_weapon and shop_equipment are not registered: they are working copies that
// the checks refill.
void win_weapon_shop::Reflect(eng::TypeBuilder<win_weapon_shop>& t) {
  t.Field("script_windows", &win_weapon_shop::script_windows);
  t.Field("script_language", &win_weapon_shop::script_language);
  t.Field("script_network", &win_weapon_shop::script_network);
  t.Field("but_back", &win_weapon_shop::but_back);
  t.Field("but_back_weapon", &win_weapon_shop::but_back_weapon);
  t.Field("but_back_equipment", &win_weapon_shop::but_back_equipment);
  t.Field("but_buy", &win_weapon_shop::but_buy);
  t.Field("but_buy_equipment", &win_weapon_shop::but_buy_equipment);
  t.Field("but_buy_bullets", &win_weapon_shop::but_buy_bullets);
  t.Field("but_menu", &win_weapon_shop::but_menu);
  t.Field("but_weap_type", &win_weapon_shop::but_weap_type);
  t.Field("but_equipment_type", &win_weapon_shop::but_equipment_type);
  t.Field("inventory", &win_weapon_shop::inventory);
  t.Field("inventory_equipment", &win_weapon_shop::inventory_equipment);
  t.Field("bar_damage", &win_weapon_shop::bar_damage);
  t.Field("bar_accuracy", &win_weapon_shop::bar_accuracy);
  t.Field("bar_firerate", &win_weapon_shop::bar_firerate);
  t.Field("bar_defence", &win_weapon_shop::bar_defence);
  t.Field("lab_money", &win_weapon_shop::lab_money);
  t.Field("lab_bullets", &win_weapon_shop::lab_bullets);
  t.Field("lab_defence", &win_weapon_shop::lab_defence);
  t.Field("bullets", &win_weapon_shop::bullets);
  t.Field("window", &win_weapon_shop::window);
  t.Field("bullets_type", &win_weapon_shop::bullets_type);
  t.Field("bullets_price", &win_weapon_shop::bullets_price);
  t.Field("weapon_type", &win_weapon_shop::weapon_type);
  t.Field("equipment_type", &win_weapon_shop::equipment_type);
  t.Field("window_index", &win_weapon_shop::window_index);
  t.Method("Activate", &win_weapon_shop::Activate);
  t.Method("OpenWindow", &win_weapon_shop::OpenWindow);
}
