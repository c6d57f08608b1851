// The weapon shop, the weapon choice, the market and the items window of a map scene, played by
// touch with the living character: purchases with enough and with too little money, the clip
// and equipment rules, the arc picker switching the weapon, the pocket's limits and an item
// used from its place once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/sc_game.h"
#include "gui/gui_bar.h"
#include "gui/gui_inventory.h"
#include "gui/gui_label.h"
#include "gui/gui_objects.h"
#include "gui/gui_weapon_new.h"
#include "tests/windows/map_windows_fixture.h"
#include "weapons/sc_weapon.h"
#include "windows/win_market.h"
#include "windows/win_objects.h"
#include "windows/win_weapon.h"
#include "windows/win_weapon_shop.h"

namespace windows_test {
namespace {

// Positions in the window list, given to OpenWindow(). They have to agree with the map scene, and
// Window() checks that the index is the one open afterwards.
constexpr int kWeaponShop = 35;
constexpr int kMarket = 36;
// A position in the team's list of weapon types, used both for the shop's weapon_type and in
// OfferedId().
constexpr int kRifles = 3;

// Plays the shop windows with the scene's living character. Buttons are tapped on the screen
// through Press(), while list choices are set as fields, so a purchase goes through the real
// button but the row does not depend on the layout.
class ShopTest : public MapWindowsFixture {
 protected:
  void SetUp() override {
    MapWindowsFixture::SetUp();
    // A failed assertion in the base set-up returns from that function alone. Without this check
    // man_ would be used here even though it may not be set.
    if (HasFatalFailure()) return;
    holder_ = man_->script_weapon.Get();
    ASSERT_NE(holder_, nullptr);
    // A purse for the tests that do not set an exact amount themselves.
    net_->money = 20000;
  }
  template <class T>
  T* Window(int index) {
    windows_->OpenWindow(index);
    Step(2);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A wrong
    // window is reported and the test goes on.
    EXPECT_EQ(windows_->window_index, index);
    return rt_->FindObjectOfType<T>();
  }
  // Taps the middle of the button, which must be visible and enabled, so a purchase through a
  // blocked button fails here and does not pass unnoticed. The extra frames let the tap take
  // effect.
  void Press(gui_button2* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->object().active_in_hierarchy());
    ASSERT_TRUE(button->enabled());
    Tap(button->rect.center());
    Step(4);
  }
  // The shop on its weapons page, showing entry `row` of weapon type `type`.
  win_weapon_shop* ShowWeapon(int type, int row) {
    auto* shop = Window<win_weapon_shop>(kWeaponShop);
    shop->OpenWindow(win_weapon_shop::kWeaponsPage);
    // The type is set before Activate2() and the row after it, so the row counts within that
    // type's list. CheckWeapons() then brings the offer and its buttons in line with the row.
    shop->weapon_type = type;
    shop->Activate2();
    shop->inventory->select_num = row;
    shop->CheckWeapons();
    Step(2);
    return shop;
  }
  int OfferedId(int type, int row) const {
    // Reads the first team's offer in the current mode and returns a weapon id, which is also a
    // position in game_->weapon. at() throws for a type or row that does not exist.
    return net_->CurrentMod()->team.at(0).weapon.at(static_cast<size_t>(type)).value.at(
        static_cast<size_t>(row));
  }
  // Returns null when the weapon is not carried. The pointer leads into the character's own list,
  // so the tests ask again after a purchase and do not keep it.
  const ClassWeapon* Held(int id) const {
    for (const ClassWeapon& w : holder_->weapon) {
      if (w.index == id) return &w;
    }
    return nullptr;
  }

  sc_weapon* holder_ = nullptr;
};

TEST_F(ShopTest, ABoughtWeaponIsCarriedAndSelectedAndTooLittleMoneyBuysNothing) {
  const int id = OfferedId(kRifles, 2);
  // The test needs a weapon that the character does not start with, or the purchase would prove
  // nothing.
  ASSERT_EQ(Held(id), nullptr);
  win_weapon_shop* shop = ShowWeapon(kRifles, 2);
  // One short of the price: no weapon, no money taken, and the help window with index 1 opens.
  // With the exact price the purchase goes through and leaves 0.
  net_->money = game_->weapon[id].price - 1;
  Press(shop->but_buy.Get());
  EXPECT_EQ(Held(id), nullptr);
  EXPECT_EQ(net_->money, game_->weapon[id].price - 1);
  EXPECT_EQ(windows_->window_help_index, 1);
  net_->money = game_->weapon[id].price;
  Press(shop->but_buy.Get());
  ASSERT_NE(Held(id), nullptr);
  EXPECT_EQ(holder_->Current()->index, id);
  EXPECT_EQ(net_->money, 0);
  // Held with an ammunition kind: only the clip button sells more.
  EXPECT_FALSE(shop->but_buy->enabled());
  EXPECT_TRUE(shop->bullets->active_self());
  const int clips = Held(id)->clips;
  // A clip's price depends on the ammunition kind, which is the position in bullets_price, and not
  // on the weapon.
  const int clip_price = shop->bullets_price.at(static_cast<size_t>(game_->weapon[id].bullet_type));
  net_->money = clip_price;
  Press(shop->but_buy_bullets.Get());
  EXPECT_EQ(Held(id)->clips, clips + 1);
  EXPECT_EQ(net_->money, 0);
}

TEST_F(ShopTest, AHeldWeaponIsSoldAgainOnlyAsAClipAndNotAtAllWithoutClipsOrMagazine) {
  const int row = 0;
  const int id = OfferedId(0, row);
  // Buys the weapon if the character does not carry it yet, since all cases are about one already
  // held.
  if (!Held(id)) Press(ShowWeapon(0, row)->but_buy.Get());
  ASSERT_NE(Held(id), nullptr);
  struct Case {
    int bullet_type, clips, max_bullets;
    bool buy, clip_group;
  };
  // With an ammunition kind the clip group sells and the buy button is off. Without one the buy
  // button stays on as long as the weapon has clips and a magazine. With neither of them, as for
  // the last case, there is nothing more to sell.
  const Case cases[] = {{1, 4, 7, false, true}, {0, 4, 7, true, false}, {0, 0, 0, false, false}};
  for (const Case& c : cases) {
    // The catalogue entry is changed in place, so the shop is opened again in every case to read
    // the new values.
    ClassWeapon& entry = game_->weapon[static_cast<size_t>(id)];
    entry.bullet_type = c.bullet_type;
    entry.clips = c.clips;
    entry.max_bullets = c.max_bullets;
    win_weapon_shop* shop = ShowWeapon(0, row);
    // True means that the weapon is already held, whether or not more can be bought for it.
    EXPECT_TRUE(shop->CheckWeapons());
    EXPECT_EQ(shop->but_buy->enabled(), c.buy) << c.bullet_type << c.clips;
    EXPECT_EQ(shop->bullets->active_self(), c.clip_group) << c.bullet_type << c.clips;
  }
  // Without an ammunition kind one more of it is one more clip at the weapon's price.
  ClassWeapon& entry = game_->weapon[static_cast<size_t>(id)];
  // The last case left clips and magazine at zero, which would block the purchase. bullet_type is
  // still 0, as needed here.
  entry.clips = 4;
  entry.max_bullets = 7;
  win_weapon_shop* shop = ShowWeapon(0, row);
  const size_t carried = holder_->weapon.size();
  const int clips = Held(id)->clips;
  const int money = net_->money;
  Press(shop->but_buy.Get());
  // The number of carried weapons stays the same: the purchase adds a clip to the held one and no
  // second copy.
  EXPECT_EQ(holder_->weapon.size(), carried);
  EXPECT_EQ(Held(id)->clips, clips + 1);
  EXPECT_EQ(net_->money, money - entry.price);
}

TEST_F(ShopTest, ArmourIsWornAtFullHealthAndSoldAgainOnlyWhenDamaged) {
  auto* shop = Window<win_weapon_shop>(kWeaponShop);
  shop->OpenWindow(win_weapon_shop::kEquipmentPage);
  shop->equipment_type = win_weapon_shop::kArmour;
  shop->Activate3();
  Step(2);
  // Entry 0, the helmets and the backpack are not offered as armour.
  for (const ClassISObject& cell : shop->inventory_equipment->objects) {
    // A cell's index is a position in the armour list, which also holds entries that must not be
    // sold on this page.
    const ClassArmor& a = game_->armor.at(static_cast<size_t>(cell.index));
    EXPECT_GT(a.index, 0);
    EXPECT_GT(a.defence, 0);
    EXPECT_TRUE(std::none_of(game_->helmet.begin(), game_->helmet.end(),
                             [&](const ClassArmor& h) { return h.index == a.index; }));
  }
  ASSERT_FALSE(shop->inventory_equipment->objects.empty());
  EXPECT_FALSE(shop->CheckEquipment());
  // A copy, so the index and price compared below stay the same when the shop refreshes its offer.
  const ClassArmor vest = shop->shop_equipment;
  const int money = net_->money;
  Press(shop->but_buy_equipment.Get());
  EXPECT_EQ(man_->armor, vest.index);
  EXPECT_EQ(man_->health_armor, 100);
  EXPECT_EQ(net_->player_current_info.armor, vest.index);
  EXPECT_EQ(net_->money, money - vest.price);
  // True now means worn and undamaged, which switches the button off.
  EXPECT_TRUE(shop->CheckEquipment());
  EXPECT_FALSE(shop->but_buy_equipment->enabled());
  man_->health_armor = 40;
  // Damaged armour counts as not worn. The call is also needed for its effect: it switches the
  // button on again, and Press() requires that before it steps a frame.
  EXPECT_FALSE(shop->CheckEquipment());
  Press(shop->but_buy_equipment.Get());
  EXPECT_EQ(man_->health_armor, 100);
  // A replacement costs the full price again, however much was left of the old armour.
  EXPECT_EQ(net_->money, money - 2 * vest.price);
}

TEST_F(ShopTest, AHelmetOfTheHelmetListIsWornAndEntryZeroIsNeverOffered) {
  auto* shop = Window<win_weapon_shop>(kWeaponShop);
  shop->OpenWindow(win_weapon_shop::kEquipmentPage);
  shop->equipment_type = win_weapon_shop::kHelmets;
  shop->Activate3();
  Step(2);
  // One cell fewer than the list has entries, since entry 0 is left out. The first cell is
  // therefore helmet[1], which the purchase below expects.
  ASSERT_EQ(shop->inventory_equipment->objects.size(), game_->helmet.size() - 1);
  for (const ClassISObject& cell : shop->inventory_equipment->objects) EXPECT_GE(cell.index, 1);
  // Called to set up the offer for the selected cell, so its answer is not used.
  shop->CheckEquipment();
  Press(shop->but_buy_equipment.Get());
  EXPECT_EQ(man_->helmet, game_->helmet[1].index);
  EXPECT_TRUE(shop->CheckEquipment());
}

// The bars are computed from a weapon record alone, so no scene is loaded.
TEST(WeaponBarsTest, AccuracyStaysWithinItsRange) {
  struct Case {
    float damage, accuracy, accuracy_max;
    int damage_bar, accuracy_bar;
  };
  // The damage values fit 30 plus a third of the damage, rounded up: 31 gives 40.33 and reads 41.
  // The accuracy values fit 100 less 20 for each unit, held within 0 to 100: 1.2 gives 76, 9 would
  // give -80 and reads 0, and -1 would give 120 and reads 100.
  const Case cases[] = {{30, 1.2f, 3.5f, 40, 76},
                        {100, 9, 1, 64, 0},
                        {0, 0, 0, 30, 100},
                        {31, -1, 0, 41, 100}};
  for (const Case& c : cases) {
    ClassWeapon w;
    w.damage = c.damage;
    w.accuracy = c.accuracy;
    w.accuracy_max = c.accuracy_max;
    EXPECT_EQ(win_weapon_shop::DamageBar(w), c.damage_bar) << c.damage;
    EXPECT_EQ(win_weapon_shop::AccuracyBar(w), c.accuracy_bar) << c.accuracy;
  }
}

// Seconds between shots: fast weapons read high; snipers, launchers and grenades (a second or
// more a shot) read low but above zero, the slower the lower.
TEST(WeaponBarsTest, FireRateReadsFromOneToAHundredForEveryWeaponClass) {
  struct Case {
    const char* weapon;
    float fire_rate;
    int bar;
  };
  // Below one second the bar falls by one for each hundredth: 0.25 gives 75 and 0.9 gives 10. From
  // one second on the values fit 9 divided by the time: 1.5 gives 6 and 3 gives 3. A minute would
  // come to 0.15, so the floor of 1 applies, and a negative time reads as no wait.
  const Case cases[] = {{"no wait", 0, 100},        {"minigun", 0.03f, 97},
                        {"rifle", 0.1f, 90},        {"pistol", 0.25f, 75},
                        {"pump shotgun", 0.9f, 10}, {"launcher M79", 1, 9},
                        {"launcher RPG-7", 1.5f, 6}, {"launcher Panzer", 1.8f, 5},
                        {"three seconds", 3, 3},    {"a minute", 60, 1},
                        {"negative", -1, 100}};
  for (const Case& c : cases) {
    ClassWeapon w;
    w.fire_rate = c.fire_rate;
    EXPECT_EQ(win_weapon_shop::FireRateBar(w), c.bar) << c.weapon;
  }
}

TEST_F(ShopTest, TheArcShowsTheCarriedWeaponsAndATouchSwitchesAndReturnsToTheHud) {
  // Switching needs a second weapon to switch to.
  ASSERT_GE(holder_->weapon.size(), 2u);
  auto* choice = Window<win_weapon>(sc_windows::kWeaponChoice);
  gui_weapon_new* arc = choice->inventory_weapon.Get();
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->weapon.size(), holder_->weapon.size());
  EXPECT_EQ(arc->select_num, holder_->weapon_index);
  // Any place but the current one will do: selecting the weapon already in hand would not show a
  // switch.
  const int other = holder_->weapon_index == 0 ? 1 : 0;
  arc->select_num = other;
  arc->selected = true;
  Step(2);
  EXPECT_EQ(holder_->weapon_index, other);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  // A dead character's choice closes at once.
  man_->death = true;
  // No frame is stepped before the check, so the window has to turn back to the HUD while it is
  // being opened.
  windows_->OpenWindow(sc_windows::kWeaponChoice);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(ShopTest, TheMarketFillsThePocketUpToItsSizeAndAnExactPriceLeavesNothing) {
  auto* market = Window<win_market>(kMarket);
  ASSERT_FALSE(market->objects.empty());
  market->inventory->select_num = 0;
  // Loads the selected row into shop_object, so the row has to be set first.
  market->ObjectInfo();
  // A copy, because the price and index are used again after purchases and after the catalogue
  // changes.
  const ClassTakeObject food = market->shop_object;
  net_->money = food.price;
  Press(market->but_buy.Get());
  EXPECT_EQ(net_->inventory[0], food.index);
  EXPECT_EQ(net_->money, 0);
  net_->money = 10000;
  // Every place is taken, so even with plenty of money nothing is sold and the help window opens.
  net_->inventory.fill(food.index);
  Press(market->but_buy.Get());
  EXPECT_EQ(net_->money, 10000);
  EXPECT_EQ(windows_->window_help_index, 1);
  // Too large for the pocket, whatever room is left.
  net_->inventory.fill(0);
  // Changed while the market is already open, so the purchase has to go by the catalogue's present
  // size. The pocket is empty here, which rules out lack of room as the reason for the refusal.
  game_->take_object[static_cast<size_t>(food.index)].scale = 2;
  Press(market->but_buy.Get());
  EXPECT_EQ(net_->inventory[0], 0);
  EXPECT_EQ(net_->money, 10000);
}

TEST_F(ShopTest, AnEffectOfNothingHidesItsLabel) {
  auto* market = Window<win_market>(kMarket);
  for (size_t row = 0; row < market->objects.size(); ++row) {
    market->inventory->select_num = static_cast<int>(row);
    market->ObjectInfo();
    const ClassTakeObject& o = market->shop_object;
    // Nothing is stepped between choosing the row and checking, so ObjectInfo() itself must set
    // the labels. A label left on from the row before would fail here.
    EXPECT_EQ(market->lab_power->enabled(), o.add_power != 0) << o.name;
    EXPECT_EQ(market->lab_health->enabled(), o.add_health != 0) << o.name;
    if (o.add_health != 0) {
      EXPECT_NE(market->lab_health->text.find(" +"), std::string::npos);
    }
  }
}

TEST_F(ShopTest, AnItemFromTheItemsWindowHealsOnceAndEmptiesItsPlace) {
  // Stays 0 if no item heals by 50. As 0 also stands for an empty place, the assertion below stops
  // the test in that case.
  int medkit = 0;
  for (const ClassTakeObject& o : game_->take_object) {
    if (o.add_health == 50) medkit = o.index;
  }
  ASSERT_GT(medkit, 0);
  // The ring shows two stores in one: place 0 is the first of the player's own inventory, while
  // net_->inventory[1] appears at place 7.
  net_->player_current_info.inventory[0] = medkit;
  net_->inventory[1] = medkit;
  // 80 and 50 would make 130, so the expected 100 also shows that health stops at its maximum.
  man_->health = 80;
  auto* items = Window<win_objects>(sc_windows::kBackpack);
  gui_objects* ring = items->inventory_objects.Get();
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->objects.size(), 12u);
  EXPECT_EQ(ring->objects[7], medkit);
  ring->select_num = 0;
  Press(items->but_take.Get());
  EXPECT_EQ(man_->health, 100);
  EXPECT_EQ(net_->player_current_info.inventory[0], 0);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  // At full health, and from an emptied place, nothing is used and the window stays.
  items = Window<win_objects>(sc_windows::kBackpack);
  ring->select_num = 7;
  Press(items->but_take.Get());
  EXPECT_EQ(net_->inventory[1], medkit);
  EXPECT_EQ(windows_->window_index, sc_windows::kBackpack);
  // Now there is health to restore, so the emptied place is the one reason left for nothing to
  // happen. The window stays open after it, and place 7 can be used without opening it again.
  man_->health = 90;
  ring->select_num = 0;
  Press(items->but_take.Get());
  EXPECT_EQ(man_->health, 90);
  ring->select_num = 7;
  Press(items->but_take.Get());
  EXPECT_EQ(man_->health, 100);
  EXPECT_EQ(net_->inventory[1], 0);
}

}  // namespace
}  // namespace windows_test
