// The player's grenades, carried items and body needs: a throw and the switch back, using,
// storing and dropping items, and power and satiety every five seconds.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "tests/player/player_fixture.h"
#include "weapons/sc_weapon.h"

namespace {

using eng::KeyCode;

// Indices into game_->take_object. Entry 0 stays unused because 0 in current_object means empty
// hands.
constexpr int kBurger = 1;
constexpr int kFlag = 2;
constexpr int kCrate = 3;
constexpr int kRadio = 4;
// Indices into game_->weapon. SetUp adds the weapons in the same order, so they are also the slots
// in weapons_->weapon.
constexpr int kRifle = 0;
constexpr int kGrenade = 1;

class PlayerItemsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    // The base goes first: it creates the game, windows, player and man that the lines below
    // connect.
    PlayerFixture::SetUp();
    rules_ = rt_.CreateWith<FakeRules>("Network");
    game_->script_network = rules_;
    player_->script_network = rules_;
    rules_->script_windows = windows_;
    // 1 a burger (eaten), 2 a flag (not to be put down), 3 a heavy crate, 4 a radio (use 2).
    game_->take_object.resize(5);
    // The references into take_object stay valid because the list already has its final size.
    ClassTakeObject& burger = game_->take_object[kBurger];
    burger.use = 1;
    burger.add_health = 30;
    burger.add_power = 20;
    burger.add_satiety = 70;
    burger.add_drink_effect = 0.5f;
    burger.drop = true;
    game_->take_object[kFlag].scale = 2;
    game_->take_object[kCrate].scale = 3;
    game_->take_object[kCrate].drop = true;
    game_->take_object[kRadio].use = 2;
    game_->take_object[kRadio].drop = true;
    rt_->resources().AddTemplate("test/gun", nlohmann::json::parse(R"({
      "name": "gun", "children": [{"name": "shoot_point", "position": [0, 0, 0.5]}]})"));
    ClassWeapon rifle;
    rifle.index = kRifle;
    rifle.type2 = 5;
    rifle.prefab = {"test/gun", rt_->resources().LoadTemplate("test/gun")};
    // Copied from the rifle to share its prefab; the index and the types must then be set again.
    ClassWeapon grenade = rifle;
    grenade.index = kGrenade;
    grenade.type = sc_weapon::kThrownType;
    grenade.type2 = 8;
    grenade.type_inventory = 4;
    grenade.projectile = true;
    // One grenade at a time in hand, so a single throw brings `bullets` to 0.
    grenade.max_bullets = 1;
    grenade.clips = 2;
    grenade.reload_timer = 0.5f;
    game_->weapon = {rifle, grenade};
    man_->script_game = game_;
    weapons_ = man_->object().AddComponent<sc_weapon>();
    player_->SetPlayer(man_);
    Step();
    weapons_->AddWeapon(kRifle, false, -1, -1, false, false);
    weapons_->AddWeapon(kGrenade, false, -1, -1, false, false);
    // Each test starts with the rifle in hand, slot 0.
    weapons_->SelectWeapon(0, false);
  }

  // Puts `item` in the man's hands: take_object is the request, and the next frame turns it into
  // current_object. The assertion catches an item that was not picked up, though it ends just this
  // helper and not the test.
  void Carry(int item) {
    man_->take_object = item;
    Step();
    ASSERT_EQ(man_->current_object, item);
  }

  FakeRules* rules_ = nullptr;
  sc_weapon* weapons_ = nullptr;
};

TEST_F(PlayerItemsTest, AGrenadeIsThrownAtOnceAndTheRifleComesBack) {
  player_->Grenade();
  EXPECT_EQ(weapons_->weapon_index, 1);
  EXPECT_TRUE(player_->fight_pos);
  // Twenty frames of 0.02 s are 0.4 s. The 60 frames further down bring the total to 1.6 s after
  // the call, by which time the rifle is back.
  Step(20);  // the arm comes up, then the throw
  EXPECT_EQ(weapons_->weapon[1].bullets, 0);
  Step(60);  // 1.5 s after the throw
  EXPECT_EQ(weapons_->weapon_index, 0);
}

TEST_F(PlayerItemsTest, AGrenadeAlreadyInHandStaysThere) {
  weapons_->SelectWeapon(1, false);
  player_->Grenade();
  // Two seconds, longer than the switch back takes in the test above, so a wrong switch would show
  // here.
  Step(100);
  EXPECT_EQ(weapons_->weapon_index, 1);
  EXPECT_EQ(player_->old_weapon, 1);
}

TEST_F(PlayerItemsTest, WithoutAThrowableOrASecondWeaponNothingIsThrown) {
  // An empty grenade slot is passed over and the rifle stays selected.
  weapons_->weapon[1].bullets = 0;
  player_->Grenade();
  EXPECT_EQ(weapons_->weapon_index, 0);
  // Now a single weapon is left, and it gets the grenade's type2. It could pass for a throwable,
  // but there is no second weapon beside it, so no throw begins.
  weapons_->weapon.resize(1);
  weapons_->weapon[0].type2 = 8;
  player_->Grenade();
  EXPECT_FALSE(player_->fight_pos);
}

TEST_F(PlayerItemsTest, UsingAnItemAppliesItOnceOrOnlySoundsIt) {
  // Chosen so that each sum passes the limit: 80 + 30, 90 + 20 and 50 + 70 all end at 100.
  man_->health = 80;
  rules_->power = 90;
  rules_->satiety = 50;
  Carry(kBurger);
  player_->UseObject();
  EXPECT_EQ(man_->health, 100);  // up to the maximum
  EXPECT_EQ(rules_->power, 100);
  EXPECT_EQ(rules_->satiety, 100);
  EXPECT_FLOAT_EQ(player_->drink_effect, 0.5f);
  EXPECT_EQ(man_->current_object, 0);  // eaten
  // The radio has use 2 where the burger has 1, so using it leaves it in the hands.
  Carry(kRadio);
  player_->UseObject();
  EXPECT_EQ(man_->current_object, kRadio);
}

TEST_F(PlayerItemsTest, TheInventoryTakesSmallItemsIntoAFreeSlot) {
  const struct {
    const char* name;
    int item;
    bool full;
    int slot0;
    bool opens;
    int carried;
  } cases[] = {
      {"a burger, a free slot", kBurger, false, kBurger, false, 0},
      {"a burger, every slot full", kBurger, true, 9, false, kBurger},
      {"a crate, too big", kCrate, false, 0, false, kCrate},
      {"a flag that may not be put down", kFlag, false, 0, true, kFlag},
      {"nothing", 0, false, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 9 is none of this test's items, so a full slot that still holds 9 was not overwritten.
    rules_->inventory.fill(c.full ? 9 : 0);
    windows_->opened.clear();
    man_->take_object = c.item;
    Step();
    player_->ButInventory();
    EXPECT_EQ(rules_->inventory[0], c.slot0);
    // Storing an item and opening the window exclude each other in these cases: the flag and empty
    // hands open window 11, the burger is stored or kept, and the crate does neither.
    EXPECT_EQ(!windows_->opened.empty() && windows_->opened.back() == 11, c.opens);
    EXPECT_EQ(man_->current_object, c.carried);
  }
}

TEST_F(PlayerItemsTest, InsideAHouseTheBaggageKeyStoresTheItemWhenTheStorageTakesIt) {
  FakeStorage* storage = rt_.CreateWith<FakeStorage>("House");
  man_->script_home = storage;
  const struct {
    const char* name;
    int item;
    bool accept;
    // What the storage is asked to take, which is not the same as what it accepts: a refused
    // burger was offered and stays in the hands, while the flag is never offered.
    std::vector<int> offered;
    int carried;
  } cases[] = {
      {"a burger, taken", kBurger, true, {kBurger}, 0},
      {"a burger, storage full", kBurger, false, {kBurger}, kBurger},
      {"a flag that may not be put down", kFlag, true, {}, kFlag},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    storage->accept = c.accept;
    storage->offered.clear();
    man_->take_object = c.item;
    Step();
    player_->ButBaggage();
    Step();
    EXPECT_EQ(storage->offered, c.offered);
    EXPECT_EQ(man_->current_object, c.carried);
    EXPECT_EQ(rules_->created_objects, 0);  // never dropped to the ground
  }
}

TEST_F(PlayerItemsTest, KeyEWithFullHandsDropsTheItemAndLeavesTheWorldObject) {
  eng::Object* loose = rt_.CreateObject("Loose");
  // The radio lies in reach from the start, so the first key press has to choose between dropping
  // the burger and taking the radio.
  rules_->near_object = loose;
  rules_->object_type = kRadio;
  Carry(kBurger);
  SetScript().At(0).KeyDown(KeyCode::E);
  script_->At(1).KeyUp(KeyCode::E);
  Step(3);
  EXPECT_EQ(man_->current_object, 0);
  EXPECT_EQ(rules_->created_objects, 1);  // the burger lies on the ground
  EXPECT_TRUE(rules_->destroyed_objects.empty());
  // With empty hands the same key takes it.
  SetScript().At(0).KeyDown(KeyCode::E);
  // script_ is the script that SetScript has just made, so press and release belong to the same
  // one, counted from the next step.
  script_->At(1).KeyUp(KeyCode::E);
  Step(3);
  EXPECT_EQ(man_->current_object, kRadio);
  ASSERT_EQ(rules_->destroyed_objects.size(), 1u);
  EXPECT_EQ(rules_->destroyed_objects[0], loose);
}

TEST_F(PlayerItemsTest, PowerAndSatietyChangeEveryFiveSeconds) {
  // Read as changes per call: idling costs 0.2 satiety, running 0.5 and running with the crate 1.
  // Running takes 1 power and the crate raises that to 3, while zero satiety takes 2 whether the
  // man runs or not. Idle and fed, he gains 1 power at 40 but none at 60.
  const struct {
    const char* name;
    float speed_now;
    int item;
    float power, satiety;
    float power_after, satiety_after;
  } cases[] = {
      {"idle and fed, tired", 0, 0, 40, 50, 41, 49.8f},
      {"idle and fed, rested", 0, 0, 60, 50, 60, 49.8f},
      {"running", 5, 0, 60, 50, 59, 49.5f},
      {"running with a crate", 5, kCrate, 60, 50, 57, 49},
      {"hungry and idle", 0, 0, 60, 0, 58, 0},
      {"hungry and running", 5, 0, 60, 0, 58, 0},
      {"full power", 0, 0, 100, 100, 100, 99.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    man_->take_object = c.item;
    Step();
    // Set after the step and right before the call, so no frame can change the values in between.
    // HealthTimer is called directly instead of waiting five seconds.
    rules_->power = c.power;
    rules_->satiety = c.satiety;
    man_->speed_now = c.speed_now;
    player_->HealthTimer();
    EXPECT_FLOAT_EQ(rules_->power, c.power_after);
    // Satiety changes by fractions such as 0.2 that a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(rules_->satiety, c.satiety_after, 1e-4f);
    EXPECT_EQ(player_->health_timer, 0);
  }
}

TEST_F(PlayerItemsTest, AnExhaustedCarrierDropsTheCrateAndIsToldEveryFourthTime) {
  std::vector<bool> told;
  for (int drop = 0; drop < 5; ++drop) {
    // The crate is handed over again in each round because the previous call dropped it.
    Carry(kCrate);
    rules_->power = 4;
    const size_t before = windows_->help_panels.size();
    player_->HealthTimer();
    EXPECT_EQ(man_->current_object, 0);
    // The list of panels keeps growing, so a message shows as a larger size than before the call.
    told.push_back(windows_->help_panels.size() > before);
  }
  // Five drops are the fewest that show the message returning: on the first and the fifth, with
  // three silent ones between.
  EXPECT_EQ(told, (std::vector<bool>{true, false, false, false, true}));
  EXPECT_EQ(windows_->help_panels.front(), 1);
}

TEST_F(PlayerItemsTest, AddedPowerAndSatietyStayWithinTheirRange) {
  rules_->power = 50;
  // 50 + 80 is cut to 100, and 100 - 130 then stops at 0 rather than -30.
  player_->AddPower(80);
  EXPECT_EQ(rules_->power, 100);
  player_->AddPower(-130);
  EXPECT_EQ(rules_->power, 0);
  rules_->satiety = 10;
  player_->AddSatiety(-20);
  EXPECT_EQ(rules_->satiety, 0);
}

TEST_F(PlayerItemsTest, TwoWantedCallsRaiseTheWantedLevelOnce) {
  player_->Wanted();
  EXPECT_EQ(man_->band, 0);
  player_->Wanted();
  EXPECT_EQ(man_->band, 1);
  // Another pair of calls, which would raise the level again if the man were not already wanted.
  player_->Wanted();
  player_->Wanted();
  EXPECT_EQ(man_->band, 1);  // already wanted: no more
}

}  // namespace
