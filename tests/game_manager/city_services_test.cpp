// The City's services offline: refills at an ammunition point, buying a house in the house
// shop with and without the money, and a house's room with its storage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "city/sc_build_place.h"
#include "city/sc_houses.h"
#include "city/sc_interior.h"
#include "city/sc_prison.h"
#include "characters/sc_player.h"
#include "game_base/sc_area.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "vehicles/physics/sc_trigger.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "tests/game_manager/city_offline.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"
#include "windows/win_house_shop.h"

namespace game_test {
namespace {

// The number under which sc_windows opens the house shop, and the window_index expected once the
// estate agent's button is pressed.
constexpr int kHouseShop = 31;

class CityServicesTest : public ::testing::Test {
 protected:
  // physics_ is read here, before the test body runs, so a fixture that needs physics has to set
  // it in its constructor, as CityHouseRoomTest does. The subsystem is added before the City is
  // loaded.
  void SetUp() override {
    rt_.settings().SetInt("bot_count", 0);
    if (physics_) rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    ASSERT_TRUE(LoadCityOffline(rt_));
    net_ = rt_->FindObjectOfType<sc_net_work>();
    ASSERT_NE(net_, nullptr);
    man_ = net_->script_man.Get();
    ASSERT_NE(man_, nullptr);
  }

  // Returns a reference without a null check: the character must have a weapon holder when this is
  // called.
  sc_weapon& Holder() { return *man_->script_weapon.Get(); }

  // The doors of the houses are triggers: their tests need the physics.
  bool physics_ = false;
  eng::test::TestRuntime rt_;
  sc_net_work* net_ = nullptr;
  // Taken once in SetUp and not updated when the game makes a new character. The prisoner test
  // relies on that to tell the new one from the old.
  sc_man* man_ = nullptr;
};

class CityHouseRoomTest : public CityServicesTest {
 protected:
  CityHouseRoomTest() { physics_ = true; }
};

// Each gun uses bullet type 0, the one entry the refill tests keep and price. Type 3 stands for
// thrown weapons in the cases below.
ClassWeapon Gun(int clips, bool reload = true, int type = 0, int bullets = 30) {
  ClassWeapon w;
  w.bullets = bullets;
  w.clips = clips;
  w.reload = reload;
  w.type = type;
  w.bullet_type = 0;
  return w;
}

// One run of ReloadBullets calls: steps is the number of calls, and clips_after lists the clips in
// the same order as weapons.
struct RefillCase {
  const char* name;
  std::vector<ClassWeapon> weapons;
  bool backpack;
  int money;
  int steps;
  std::vector<int> clips_after;
  int money_after;
};

TEST_F(CityServicesTest, AmmunitionPointBuysOneClipPerStepInTurn) {
  ASSERT_NE(man_->script_weapon.Get(), nullptr);
  sc_game* registry = net_->script_game.Get();
  ASSERT_NE(registry, nullptr);
  ASSERT_FALSE(registry->bullet_points.empty()) << "the City has ammunition points";
  // One entry is enough because Gun always names bullet type 0. At 50 a clip, two purchases from
  // 1000 leave 900.
  registry->bullet_type.resize(1);
  registry->bullet_type[0].price = 50;
  const std::vector<RefillCase> cases = {
      {"two weapons in turn", {Gun(2), Gun(2)}, false, 1000, 2, {3, 3}, 900},
      {"four spare clips need a backpack", {Gun(4)}, false, 1000, 1, {4}, 1000},
      {"a backpack carries up to six", {Gun(4)}, true, 1000, 2, {6}, 900},
      {"six are never refilled", {Gun(6)}, true, 1000, 1, {6}, 1000},
      {"no reload skipped but takes its turn", {Gun(0, false), Gun(0)}, false, 1000, 2, {0, 1}, 950},
      {"not enough money", {Gun(0)}, false, 49, 1, {0}, 49},
      // Two grenades of each of two kinds count as three spare.
      {"thrown weapons share a count", {Gun(0, true, 3, 2), Gun(0, true, 3, 2)}, false, 1000, 2, {0, 0}, 1000},
  };
  for (const RefillCase& c : cases) {
    Holder().weapon = c.weapons;
    // The turn carries over between calls, so it goes back to the first weapon for each case. In
    // the case with a gun that cannot reload, the first call spends its turn on that gun and the
    // second buys one clip for the other, leaving 950.
    net_->reload_weapon = 0;
    net_->money = c.money;
    net_->player_current_info.backpack = c.backpack ? 1 : 0;
    for (int i = 0; i < c.steps; ++i) net_->ReloadBullets();
    std::vector<int> clips;
    for (const ClassWeapon& w : Holder().weapon) clips.push_back(w.clips);
    EXPECT_EQ(clips, c.clips_after) << c.name;
    EXPECT_EQ(net_->money, c.money_after) << c.name;
  }
}

TEST_F(CityServicesTest, StandingAtTheCrateRefillsInRevival) {
  net_->type_mod = sc_net_work::EnumMod::Revival;
  sc_game* registry = net_->script_game.Get();
  ASSERT_FALSE(registry->bullet_points.empty());
  // resize keeps an existing first entry, so its sprite is still there to compare with the HUD
  // hint at the end.
  registry->bullet_type.resize(1);
  registry->bullet_type[0].price = 10;
  Holder().weapon = {Gun(0)};
  net_->money = 1000;
  man_->transform().set_position(registry->bullet_points[0]->transform().position() +
                                 eng::Vector3(1, 0, 0));
  // The scan runs about once a second.
  for (int i = 0; i < 600 && Holder().weapon[0].clips == 0; ++i) rt_.Step(1, 0.02f);
  // The wait ends with the first clip or after 600 steps of 0.02 s, 12 s of game time. Stopping at
  // once matters for the hint, which is checked while the purchase is fresh.
  EXPECT_GE(Holder().weapon[0].clips, 1);
  EXPECT_LT(net_->money, 1000);
  // The HUD shows the clip bought beside the weapon, with the refill's sound.
  const gui_label* hint = net_->lab_reload_bullets.Get();
  ASSERT_NE(hint, nullptr) << "the HUD has the ammunition hint";
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(hint->texture, registry->bullet_type[0].sprite);
  EXPECT_FALSE(hint->texture.empty());
  EXPECT_FALSE(net_->sound_reload_bullets.empty());
}

struct HouseCase {
  const char* name;
  int money;
  bool bought;
};

TEST_F(CityServicesTest, HouseShopBuysTheChosenHouseOnlyWithTheMoney) {
  sc_houses* houses = rt_->FindObjectOfType<sc_houses>();
  sc_windows* windows = rt_->FindObjectOfType<sc_windows>();
  win_house_shop* shop = rt_->FindObjectOfType<win_house_shop>(true);
  ASSERT_TRUE(houses && windows && shop);
  ASSERT_FALSE(houses->house.empty());
  const int price = houses->house[0].price;
  ASSERT_GT(price, 0);
  // The key must match the one the game saves under: save index 0 and mode 0 give
  // "0_current_house_0". The mode's number keeps houses bought in different modes apart.
  const std::string key = std::to_string(net_->save_index) + "_current_house_" +
                          std::to_string(static_cast<int>(net_->type_mod));
  // The refused purchase has to come first, as the house must still be without an owner when the
  // second case starts. The second case has 5 more than the price, so 5 must be left.
  for (const HouseCase& c : {HouseCase{"short of money", price - 1, false},
                             HouseCase{"with the money", price + 5, true}}) {
    net_->money = c.money;
    windows->OpenWindow(kHouseShop);
    // These steps let the opened window fill its list before an entry is chosen. While no house is
    // sold the list is as long as houses->house, and entry 0 is taken to be house 0.
    rt_.Step(2, 0.02f);
    ASSERT_EQ(shop->house_list->objects.size(), houses->house.size()) << c.name;
    shop->house_list->select_num = 0;
    // The press is set on the button itself, without any pointer input; the shop acts on it during
    // the steps that follow.
    shop->but_buy->down_pressed = true;
    rt_.Step(2, 0.02f);
    EXPECT_EQ(houses->house[0].HasOwner(), c.bought) << c.name;
    EXPECT_EQ(net_->money, c.bought ? 5 : price - 1) << c.name;
    EXPECT_EQ(rt_.settings().HasKey(key), c.bought) << c.name;
  }
  EXPECT_EQ(houses->house[0].owner_index, net_->profile_index);
  EXPECT_EQ(net_->current_point, 0);
  // The house bought is no longer offered.
  EXPECT_EQ(shop->house_list->objects.size(), houses->house.size() - 1);
}

TEST_F(CityServicesTest, EstateAgentOffersTheShopInItsZone) {
  sc_build_place* place = rt_->FindObjectOfType<sc_build_place>();
  sc_windows* windows = rt_->FindObjectOfType<sc_windows>();
  ASSERT_TRUE(place && windows && place->but_continue);
  // Only the position is set; the place has to notice the character itself. The loop allows 300
  // steps of 0.02 s, 6 s in all.
  man_->transform().set_position(place->transform().position());
  for (int i = 0; i < 300 && !place->activate; ++i) rt_.Step(1, 0.02f);
  ASSERT_TRUE(place->activate);
  EXPECT_TRUE(place->but_continue->enabled());
  place->but_continue->down_pressed = true;
  rt_.Step(1, 0.02f);
  EXPECT_EQ(windows->window_index, kHouseShop);
}

// Walks the character into `door`'s trigger and steps until `done` holds (a few frames at most).
template <class Done>
bool WalkInto(eng::test::TestRuntime& rt, sc_man& man, const sc_trigger& door, Done done) {
  // The point is given in the door's own space, so it lands in the same spot relative to the door
  // however the house is turned.
  man.transform().set_position(door.transform().TransformPoint({0, 0.1f, 0.3f}));
  // done is asked before each step and once more at the end, so it should only read state. A door
  // that does not react gives false after 100 steps.
  for (int i = 0; i < 100 && !done(); ++i) rt.Step();
  return done();
}

TEST_F(CityHouseRoomTest, StoresCarriedItemsUntilItsSlotsAreFull) {
  sc_houses* houses = rt_->FindObjectOfType<sc_houses>();
  sc_windows* windows = rt_->FindObjectOfType<sc_windows>();
  sc_player* player = rt_->FindObjectOfType<sc_player>();
  ASSERT_TRUE(houses && windows && player);
  ASSERT_FALSE(houses->house.empty());
  // A reference, so that filling the inventory below changes the storage the game itself uses.
  ClassHouse& house = houses->house[0];
  sc_interior* interior = house.interior.Get();
  ASSERT_NE(interior, nullptr);
  EXPECT_EQ(interior->class_house(), &house);
  // door_1 is the entrance from the street and door_0 the way out of the room. door_0 and point_1
  // are therefore checked only once the room has been made.
  ASSERT_NE(interior->door_1.Get(), nullptr);
  // Through the entrance the room is made, and the character stands inside it.
  ASSERT_TRUE(WalkInto(rt_, *man_, *interior->door_1, [&] { return interior->activate_interior; }));
  EXPECT_EQ(man_->script_home.Get(), interior);
  ASSERT_NE(interior->current_interior.Get(), nullptr);
  ASSERT_NE(interior->point_1.Get(), nullptr);
  ASSERT_NE(interior->door_0.Get(), nullptr);
  EXPECT_LT(eng::Vector3::Distance(man_->transform().position(), interior->point_1->position()), 1);
  const eng::Vector3 stand = man_->transform().position();
  // Time enough to fall if the room had no floor under the arrival point.
  rt_.Step(25);
  EXPECT_LT(std::abs(man_->transform().position().y - stand.y), 0.5f);  // the floor holds him
  // A carried item that may be put down goes into the first free slot; a full storage says so.
  const std::vector<ClassTakeObject>& items = net_->script_game->take_object;
  // The search starts at 1 because 0 means empty hands. If no item may be put down, it stops at
  // the end of the list and the next check fails.
  int item = 1;
  while (item < static_cast<int>(items.size()) && !items[item].drop) ++item;
  ASSERT_LT(item, static_cast<int>(items.size()));
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "free");
    // All slots are set afresh, to 0 for free or 99 for taken, so the second pass does not depend
    // on what the first stored. The help index is cleared too, so an earlier panel is not mistaken
    // for this one.
    std::fill(house.inventory.begin(), house.inventory.end(), full ? 99 : 0);
    windows->window_help_index = 0;
    // take_object asks for the item and current_object shows what is held, which follows only
    // after a step. Storing before that would find the hands empty.
    man_->take_object = item;
    rt_.Step(2);
    ASSERT_EQ(man_->current_object, item);
    player->ButBaggage();
    rt_.Step(2);
    EXPECT_EQ(house.inventory[0], full ? 99 : item);
    // Stored, the item leaves the hands; refused, it stays there and the slot keeps its 99.
    EXPECT_EQ(man_->current_object, full ? item : 0);
    EXPECT_EQ(windows->window_help_index, full ? sc_interior::kFullPanel : 0);
  }
  // Out through the room's door: back in front of the house, the room gone.
  const eng::Ref<eng::Object> room = interior->current_interior;
  ASSERT_TRUE(WalkInto(rt_, *man_, *interior->door_0, [&] { return !interior->activate_interior; }));
  EXPECT_EQ(man_->script_home.Get(), nullptr);
  EXPECT_LT(eng::Vector3::Distance(man_->transform().position(), interior->point_0->position()), 1);
  rt_.Step(2);
  EXPECT_EQ(interior->current_interior.Get(), nullptr);
  // room was copied before leaving, so its going null shows that the object was destroyed and not
  // merely dropped by the interior.
  EXPECT_EQ(room.Get(), nullptr);
}

TEST_F(CityServicesTest, ReleasedPrisonerStandsInTheExitAreaAsHisOwnCharacter) {
  sc_area* exit = rt_.CreateWith<sc_area>("Prison Exit");
  exit->width = 3;
  exit->height = 2;
  exit->transform().set_position({40, 0.2f, 30});
  sc_prison* prison = rt_.CreateWith<sc_prison>("Prison");
  // The prison and its exit area must be linked before ResetPrisoner, which places the new
  // character there.
  prison->spawn_area2 = exit;
  net_->prison = prison;
  const std::string key = std::to_string(net_->save_index) + "_prisoner_" +
                          std::to_string(static_cast<int>(net_->type_mod));
  rt_.settings().SetInt(key, 1);
  net_->ResetPrisoner();
  // The default of -1 tells a flag reset to 0 from a key that was removed.
  EXPECT_EQ(rt_.settings().GetInt(key, -1), 0);
  const sc_man* fresh = net_->script_man.Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, man_);
  const eng::Vector3 at = fresh->transform().position();
  // width and height reach to either side of the centre, height along z: x may be 37 to 43 and z
  // 28 to 32, with 0.01 to spare for rounding.
  EXPECT_LE(std::abs(at.x - 40), 3.01f);
  EXPECT_LE(std::abs(at.z - 30), 2.01f);
}

}  // namespace
}  // namespace game_test
