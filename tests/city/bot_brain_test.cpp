// The bot brain on a flat field: its difficulty table, seeing and shooting an enemy, walking a
// navigation path, picking mode goals and buying from its nation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "characters/sc_man.h"
#include "city/register_types.h"
#include "city/sc_bot.h"
#include "city/sc_bot_new.h"
#include "city/sc_path_point.h"
#include "city/sc_vehicle_bot.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation_system.h"
#include "engine/nav/register_types.h"
#include "game_base/class_weapon.h"
#include "game_base/item_records.h"
#include "tests/characters/man_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {

// Expected results for one difficulty `d`. The rows follow simple lines: the longest delay is 10 -
// d plus 0.1, the aim tolerance 15 - d, and the divisor 1 + 0.3 d. For d = 5 that gives 5.1, 10
// and 2.5.
struct DifficultyCase {
  int d;
  float delay_min;
  float delay_max;
  float tolerance;
  int wobble;
  float divisor_at_20m;
};

TEST(BotDifficulty, TheTableScalesSearchAimWobbleAndSpread) {
  const DifficultyCase cases[] = {
      {1, 4.6f, 9.1f, 14, 2, 1.3f}, {2, 4.1f, 8.1f, 13, 2, 1.6f}, {3, 3.6f, 7.1f, 12, 1, 1.9f},
      {5, 2.6f, 5.1f, 10, 1, 2.5f}, {6, 2.1f, 4.1f, 9, 1, 2.8f},  {7, 1.6f, 3.1f, 8, 0, 3.1f},
      {10, 0.1f, 0.1f, 5, 0, 4.0f},
  };
  // A base spread of 0 and a ceiling of 12 keep both limits out of the way, so the loop sees the
  // bare division: 12 / 1.3 is about 9.23 at difficulty 1, and 12 / 4 is 3 at difficulty 10.
  ClassWeapon wide;
  wide.accuracy = 0;
  wide.accuracy_max = 12;
  for (const DifficultyCase& c : cases) {
    SCOPED_TRACE(c.d);
    const float m = sc_bot_new::SearchDelayMax(c.d);
    // The delay range is worked out here from its upper part m. At difficulty 10 m is 0, and both
    // ends meet at 0.1.
    EXPECT_NEAR(m / 2 + 0.1f, c.delay_min, 1e-4f);
    EXPECT_NEAR(m + 0.1f, c.delay_max, 1e-4f);
    EXPECT_EQ(sc_bot_new::AimTolerance(c.d), c.tolerance);
    EXPECT_EQ(sc_bot_new::WobbleAmplitude(c.d), c.wobble);
    EXPECT_EQ(sc_bot_new::TurnRate(c.d), static_cast<float>(c.d + 5));
    EXPECT_NEAR(sc_bot_new::SpreadTolerance(wide, 20, c.d), 12 / c.divisor_at_20m, 1e-3f);
  }
  // The tolerance never drops below the weapon's base spread nor exceeds its ceiling.
  ClassWeapon tight;
  tight.accuracy = 2;
  tight.accuracy_max = 3;
  EXPECT_EQ(sc_bot_new::SpreadTolerance(tight, 200, 10), 2);
  EXPECT_EQ(sc_bot_new::SpreadTolerance(tight, 0, 10), 3);
}

constexpr const char* kGun = "test/bot_gun";

// The box is 1 thick and centred at y = -0.5, so its top lies at y = 0, where the tests spawn
// characters. It reaches 100 to each side.
constexpr const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
         {"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]})";

// Two characters of two teams, the bot at the origin facing +z.
class BotBrainTest : public ManSceneTest {
 protected:
  BotBrainTest() : ManSceneTest(11) { RegisterCityTypes(); }

  // Loads the world with `extra` objects, arms the bot and gives it a brain; the foe gets neither
  // gun nor brain. `extra` is one or more JSON objects joined by commas, without a leading comma.
  // The ASSERTs in here end this helper, not the calling test, which carries on after a failed
  // setup.
  void Start(const std::string& extra, const eng::Vector3& foe_at, int difficulty = 10) {
    std::string scene = R"({"format": 1, "objects": [)" + std::string(kManSceneWorld) + "," +
                        kGround + (extra.empty() ? "" : "," + extra) + "]}";
    Load(scene);
    ASSERT_NE(game_, nullptr);
    game_->see_bot = -1;
    ClassWeapon gun;
    gun.index = 1;
    gun.range = 100;
    gun.accuracy = 1;
    gun.accuracy_max = 3;
    gun.fire_rate = 0.1f;
    gun.prefab = {kGun, rt_->resources().AddTemplate(kGun, nlohmann::json::parse(R"({
      "name": "gun", "children": [{"name": "shoot_point", "position": [0, 0, 0.5]}]})"))};
    // Weapon ids are indexes into this table. Entry 0 is a blank that stands for no weapon, so the
    // gun is id 1, and the table must be filled before AddWeapon(1, ...).
    game_->weapon = {ClassWeapon(), gun};
    net_->bot_difficulty = difficulty;
    red_ = net_->AddRecord("Red", "red", 0);
    blue_ = net_->AddRecord("Blue", "blue", 1);
    bot_ = Spawn({0, 0, 0}, red_);
    foe_ = Spawn(foe_at, blue_);
    ASSERT_TRUE(bot_ && foe_);
    brain_ = bot_->object().AddComponent<sc_bot_new>();
    sc_weapon* weapons = bot_->GetComponent<sc_weapon>();
    ASSERT_NE(weapons, nullptr);
    weapons->AddWeapon(1, false, -1, 100, false, false);
    // SelectWeapon takes a place in the character's own list, not a weapon id, and the gun just
    // added is the last entry.
    weapons->SelectWeapon(static_cast<int>(weapons->weapon.size()) - 1, true);
  }
  // Degrees the bot's heading is off the foe, from 0 to 180. DeltaAngle takes the short way round,
  // so headings of 359 and 1 are 2 apart, not 358.
  float YawError() const {
    const eng::Vector3 to = foe_->transform().position() - bot_->transform().position();
    const float yaw = eng::Quaternion::LookRotation(to).EulerAngles().y;
    return std::abs(eng::Mathf::DeltaAngle(bot_->transform().euler_angles().y, yaw));
  }

  sc_player_network* red_ = nullptr;
  sc_player_network* blue_ = nullptr;
  sc_man* bot_ = nullptr;
  sc_man* foe_ = nullptr;
  sc_bot_new* brain_ = nullptr;
};

TEST_F(BotBrainTest, AnEnemyInSightIsTurnedToAndShotAt) {
  // The foe stands at a right angle to the bot's starting direction, so the error begins at 90
  // degrees and the bot has to turn. 150 steps of 0.02 s give it 3 seconds.
  Start("", {15, 0, 0});
  rt_.Step(150, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), foe_);
  EXPECT_LT(YawError(), 10);
  EXPECT_GT(game_->shots, 0);
}

TEST_F(BotBrainTest, AnEnemyBehindAWallIsNeitherTakenNorShot) {
  // The wall spans z from -5 to 5 and is 3 high, so it cuts the straight line between the two
  // characters.
  Start(R"({"name": "Wall", "position": [7, 1.5, 0], "components": [
             {"type": "BoxCollider", "fields": {"size": [1, 3, 10]}}]})",
        {15, 0, 0});
  rt_.Step(150, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), nullptr);
  EXPECT_EQ(game_->shots, 0);
}

TEST_F(BotBrainTest, AnEnemyThatStepsBehindCoverOrOutOfRangeIsDropped) {
  // This wall lies behind the bot and leaves the first position of the foe at +x in view. It hides
  // the second one at z = -15.
  Start(R"({"name": "Wall", "position": [0, 1.5, -7], "components": [
             {"type": "BoxCollider", "fields": {"size": [10, 3, 1]}}]})",
        {15, 0, 0});
  rt_.Step(100, 0.02f);
  ASSERT_EQ(brain_->enemy.Get(), foe_);
  foe_->transform().set_position({0, 0, -15});
  rt_.Step(20, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), nullptr);
  // Nothing stands in between here, but 150 is beyond the gun's range of 100, so the foe must not
  // be picked up again.
  foe_->transform().set_position({0, 0, 150});
  rt_.Step(20, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), nullptr);
}

TEST_F(BotBrainTest, TeammatesAndCharactersWithoutARecordAreNoEnemies) {
  Start("", {15, 0, 0});
  // Without a record the foe has no side to be judged by, so the bot ignores it. Later tests use
  // the same line to keep a fight from disturbing a walk or a purchase.
  foe_->player_info = nullptr;
  sc_man* mate = Spawn({-10, 0, 0}, net_->AddRecord("Mate", "mate", 0));
  ASSERT_NE(mate, nullptr);
  rt_.Step(100, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), nullptr);
  EXPECT_EQ(game_->shots, 0);
}

TEST_F(BotBrainTest, ADeadBotStopsSearching) {
  Start("", {15, 0, 0});
  rt_.Step(5, 0.02f);
  bot_->death = true;
  rt_.Step(100, 0.02f);
  EXPECT_EQ(brain_->enemy.Get(), nullptr);
  // An empty `enemy` could also come from a search that found nobody, so the test checks that no
  // further search is scheduled.
  EXPECT_FALSE(brain_->IsInvoking("FindEnemy"));
}

// The brain walks a navigation path around a wall to its goal.
class BotWalkTest : public BotBrainTest {
 protected:
  // Gives the runtime a 60 by 60 navigation mesh with a hole for a wall. The mesh does not come
  // from the scene: the hole repeats by hand the size and place of the wall in the path test, and
  // the two must be changed together. Tests that load no wall still have the hole in their mesh.
  void Bake() {
    eng::RegisterNavTypes();
    nav_ = rt_->AddSubsystem(std::make_unique<eng::NavigationSystem>());
    eng::NavBakeInput in;
    in.AddGround(eng::Bounds({0, 0, 0}, {60, 0, 60}));
    in.AddBounds(eng::Bounds({0, 1.5f, 5}, {20, 3, 1}), 0);
    auto data = eng::NavMeshBuilder::Bake(in);
    ASSERT_NE(data, nullptr);
    nav_->SetNavMesh(std::move(data));
  }
  eng::NavigationSystem* nav_ = nullptr;
};

TEST_F(BotWalkTest, AGoalIsReachedAlongThePathAroundAWall) {
  Bake();
  Start(R"({"name": "Wall", "position": [0, 1.5, 5], "components": [
             {"type": "BoxCollider", "fields": {"size": [20, 3, 1]}}]})",
        {25, 0, -25});
  foe_->player_info = nullptr;
  rt_.Step(2, 0.02f);
  brain_->move_timer_max = 1000;
  brain_->GoToTarget({0, 0, 12}, 0, true, false);
  ASSERT_TRUE(brain_->target);
  // A straight path has two corners, start and goal. A third proves that the path bends round the
  // wall.
  ASSERT_GE(brain_->nav_mesh_path.corners.size(), 3u);
  // Stops as soon as the brain clears its target, or after 30 simulated seconds, so a stuck bot
  // fails instead of hanging the test.
  for (int i = 0; i < 1500 && brain_->target; ++i) rt_.Step(1, 0.02f);
  EXPECT_FALSE(brain_->target);
  const eng::Vector3 at = bot_->transform().position();
  EXPECT_LT(std::hypot(at.x, at.z - 12), 1.0f);
}

TEST_F(BotWalkTest, NoMeshPointNearTheGoalStartsNoWalk) {
  Bake();
  Start("", {25, 0, -25});
  foe_->player_info = nullptr;
  rt_.Step(2, 0.02f);
  brain_->GoToTarget({0, 0, 400}, 0, true, false);
  EXPECT_FALSE(brain_->target);
  // A swimmer walks straight at its goal, with no path.
  bot_->swim = true;
  brain_->GoToTarget({0, 0, 400}, 0, true, false);
  EXPECT_TRUE(brain_->target);
}

// Mode goals: the bomb carrier walks to a bomb site, a flag carrier home, a bot without an own
// flag at base to it.
TEST_F(BotWalkTest, ModeGoalsPickTheBombSiteTheBaseAndTheDroppedFlag) {
  Bake();
  Start("", {25, 0, -25});
  rt_.Step(2, 0.02f);
  ClassTakeObject none, flag, bomb;
  flag.type = ClassTakeObject::EnumObjectType::flag;
  bomb.type = ClassTakeObject::EnumObjectType::bomb;
  // `take_object` on the character is an index into this table: 0 is empty hands, 1 the flag, 2
  // the bomb. The order here gives the numbers assigned below their meaning.
  game_->take_object = {none, flag, bomb};
  net_->bomb_sites = {{20, 0, 20}};
  net_->type_mod = WorldRules::EnumMod::Bomb;
  bot_->take_object = 2;
  brain_->Move();
  EXPECT_TRUE(brain_->target);
  // The goal may be some way off the exact site, hence the 3 units of slack. The places used in
  // this test lie much further apart, so a wrong choice cannot pass.
  EXPECT_LT(eng::Vector3::Distance(brain_->target_position, {20, 0, 20}), 3.0f);
  EXPECT_EQ(brain_->point_random, 0);

  net_->type_mod = WorldRules::EnumMod::CaptureFlag;
  FlagGoal own;
  own.exists = true;
  own.condition = 2;  // dropped
  own.team = 0;
  own.position = {-20, 0, -10};
  own.base_point = {-25, 0, 25};
  net_->flags = {own};
  // The bot's own flag still lies dropped elsewhere, but carrying one comes first and sends it to
  // the base. With empty hands the next Move picks the dropped flag, about 35 units from the base.
  bot_->take_object = 1;
  brain_->Move();
  EXPECT_LT(eng::Vector3::Distance(brain_->target_position, own.base_point), 3.0f);
  bot_->take_object = 0;
  brain_->Move();
  EXPECT_LT(eng::Vector3::Distance(brain_->target_position, own.position), 3.0f);
}

TEST_F(BotWalkTest, AControlPointOfAnotherTeamIsTakenAndForgottenOnceOwn) {
  Bake();
  Start("", {25, 0, -25});
  rt_.Step(2, 0.02f);
  net_->type_mod = WorldRules::EnumMod::CapturePoint;
  eng::Object* point = rt_->active_scene().CreateObject("Point");
  net_->controll_points = {{point, 1, 2, {-20, 0, 20}}};
  brain_->GoToControllPoint();
  EXPECT_EQ(brain_->controll_point.Get(), point);
  EXPECT_LT(eng::Vector3::Distance(brain_->target_position, {-20, 0, 20}), 3.0f);
  // Team 0 is the bot's own. The second call has to drop the point it took before, not just
  // decline to choose a new one.
  net_->controll_points[0].current_team = 0;
  brain_->GoToControllPoint();
  EXPECT_EQ(brain_->controll_point.Get(), nullptr);
}

// A bot at the wheel: its car's AI driver takes it along the mesh to the goal, where the bot
// gets out and goes on on foot.
TEST_F(BotWalkTest, ADriverIsTakenToItsGoalAndGetsOut) {
  Bake();
  Start(R"({"template": "vehicles/Sedan", "position": [-20, 0.1, -20]})", {25, 0, -25});
  foe_->player_info = nullptr;
  sc_vehicle* car = rt_->Find("Sedan")->GetComponent<sc_vehicle>();
  ASSERT_NE(car, nullptr);
  // The bot must be in seat 0 before the driver component is added and given a goal, so the seat
  // is checked first.
  bot_->SitVehicle(car, 0);
  ASSERT_EQ(bot_->script_vehicle.Get(), car);
  auto* driver = car->object().AddComponent<sc_vehicle_bot>();
  rt_.Step(2, 0.02f);
  brain_->move_timer_max = 1000;
  // The direct line to the goal crosses z = 5 near x = 2, inside the hole in the mesh, so the car
  // has to go round although this scene has no wall.
  driver->GoToTarget(true, {20, 0, 25}, 0.5f, 50, nullptr, true, true);
  ASSERT_FALSE(driver->path.corners.empty());
  for (int i = 0; i < 3000 && bot_->script_vehicle; ++i) rt_.Step(1, 0.02f);
  EXPECT_FALSE(bot_->script_vehicle) << "the bot stays in the car";
  const eng::Vector3 at = car->transform().position();
  EXPECT_LT(std::hypot(at.x - 20, at.z - 25), driver->stop_distance + 5);
  // The goal is about 60 from the start. Requiring more than 20 of travel rules out a bot that got
  // out without driving.
  EXPECT_GT(std::hypot(at.x + 20, at.z + 20), 20);
}

// Buying: a nation with one pistol, one second-slot and one main weapon, two armours and two
// helmets.
class BotBuyTest : public BotBrainTest {
 protected:
  // Sets up both teams with the same shop and gives the bot's record `money`. Start has to run
  // first because it creates the record and the tables that are changed here.
  void Nation(int money) {
    Start("", {25, 0, -25});
    foe_->player_info = nullptr;
    ClassCountry nation;
    ClassInt pistols, seconds, mains;
    pistols.value = {1};
    seconds.value = {2};
    mains.value = {3};
    nation.weapon = {pistols, seconds, mains};
    nation.armor = {1, 2};
    nation.helmet = {3, 4};
    nation.backpack = 5;
    net_->team_country = {nation, nation};
    // Growing the table keeps the gun from Start as id 1, which is now also the nation's pistol.
    // Ids 2 and 3 are new entries.
    game_->weapon.resize(4);
    for (int i = 0; i < 4; ++i) game_->weapon[static_cast<size_t>(i)].index = i;
    game_->weapon[1].price = 500;
    game_->weapon[1].type_inventory = 0;
    game_->weapon[2].price = 2000;
    game_->weapon[2].type_inventory = 1;
    game_->weapon[3].price = 4000;
    game_->weapon[3].type_inventory = 2;
    game_->armor.resize(6);
    // Armour, helmets and the backpack share one price table: 1 and 2 are armour, 3 and 4 helmets,
    // 5 the backpack. Each costs 1000, so a total shows how many were bought.
    for (int i = 1; i < 6; ++i) game_->armor[static_cast<size_t>(i)].price = 1000;
    red_->money = money;
  }
  const ClassPlayerInfo& Loadout() const { return red_->player_info; }
};

TEST_F(BotBuyTest, RichBotsWantEverythingAndPayForIt) {
  Nation(40000);
  brain_->BuyWeapon();
  EXPECT_EQ(Loadout().weapon[0].weapon, 1);
  EXPECT_EQ(Loadout().weapon[2].weapon, 3);
  EXPECT_EQ(Loadout().weapon[1].weapon, 0);
  // Above 30000 the last armour and helmet.
  EXPECT_EQ(Loadout().armor, 2);
  EXPECT_EQ(Loadout().helmet, 4);
  EXPECT_EQ(Loadout().backpack, 5);
  // 4000 for the main weapon and three items at 1000 leave 33000. The pistol's price of 500 is not
  // charged, and with a main weapon bought the second slot stays empty.
  EXPECT_EQ(red_->money, 40000 - 4000 - 3 * 1000);
  // Buying must reach the character as well as the record: it wears the armour and has the main
  // weapon in hand.
  EXPECT_EQ(bot_->armor, 2);
  const sc_weapon* weapons = bot_->GetComponent<sc_weapon>();
  ASSERT_NE(weapons->Current(), nullptr);
  EXPECT_EQ(weapons->Current()->index, 3);
}

TEST_F(BotBuyTest, APoorBotKeepsItsFreePistolAndNeverGoesNegative) {
  Nation(1500);
  brain_->BuyWeapon();
  EXPECT_EQ(Loadout().weapon[0].weapon, 1);
  EXPECT_EQ(Loadout().weapon[2].weapon, 0);
  EXPECT_EQ(Loadout().weapon[1].weapon, 0);
  EXPECT_GE(red_->money, 0);
  // Whether or not the bot buys an item for 1000, 1500 or 500 is left, and both give 500. A pistol
  // charged at 500 would leave 1000 or 0 and fail.
  EXPECT_EQ(red_->money % 1000, 500);
}

TEST_F(BotBuyTest, AHeldMainWeaponSendsTheMoneyToTheSecondSlot) {
  Nation(2500);
  // With the main weapon, armour, helmet and backpack already held, the second slot is all that is
  // left to buy: 2500 - 2000 = 500.
  red_->player_info.weapon[2].weapon = 3;
  red_->player_info.armor = 1;
  red_->player_info.helmet = 3;
  red_->player_info.backpack = 5;
  brain_->BuyWeapon();
  EXPECT_EQ(Loadout().weapon[1].weapon, 2);
  EXPECT_EQ(red_->money, 500);
}

TEST_F(BotBuyTest, ThePistolAndTheTournamentWeaponComeFromTheNationsFirstPistol) {
  Nation(0);
  brain_->BuyPistol();
  EXPECT_EQ(Loadout().weapon[0].weapon, 1);
  const sc_weapon* weapons = bot_->GetComponent<sc_weapon>();
  EXPECT_EQ(weapons->Current()->index, 1);
  red_->player_info.weapon[0].weapon = 0;
  // Id 0 means no weapon, so a nation whose first pistol is 0 has none to give. Both calls must
  // leave the slot empty.
  net_->team_country[0].weapon[0].value = {0};
  brain_->BuyPistol();
  EXPECT_EQ(Loadout().weapon[0].weapon, 0);
  brain_->BuyWeaponTournament();
  EXPECT_EQ(Loadout().weapon[0].weapon, 0);
  bot_->death = true;
  // The slot is filled so that an empty one cannot explain the result. The list of held weapons
  // must not grow, because the bot is dead.
  red_->player_info.weapon[0].weapon = 2;
  const size_t held = weapons->weapon.size();
  brain_->BuyWeaponTournament();
  EXPECT_EQ(weapons->weapon.size(), held);
}

}  // namespace

// The older brain: three walking nodes in a loop on a baked field.
class OldBotTest : public BotWalkTest {
 protected:
  // Returns the JSON of one path node linked to nodes `a` and `b` by name. The names are pasted in
  // unescaped, so they must not contain quotes. Links may point to nodes later in the scene, as A
  // does to B and C.
  static std::string Node(const char* name, float x, float z, const char* a, const char* b) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + R"(], "components": [{"type": "sc_path_point", "fields": {
             "radius": 1, "script_game": {"ref": "Game"},
             "near_point": [{"ref": ")" +
           a + R"("}, {"ref": ")" + b + R"("}]}}]})";
  }
  void StartOld(const eng::Vector3& foe_at) {
    Bake();
    Start(Node("A", 0, 15, "B", "C") + "," + Node("B", 15, 15, "A", "C") + "," +
              Node("C", 15, -10, "A", "B"),
          foe_at);
    // Start has already added the newer brain, and two brains would both steer the character.
    // After this `brain_` must not be used; tests of this class go through `old_`.
    rt_->Destroy(brain_);
    old_ = bot_->object().AddComponent<sc_bot>();
  }
  sc_bot* old_ = nullptr;
};

TEST_F(OldBotTest, PatrolsTheNodesWithTheNavigationAgent) {
  StartOld({-25, 0, -25});
  // The foe keeps its record of the other team, yet equal `team` fields are enough for the older
  // brain to leave it alone.
  foe_->team = bot_->team;
  std::set<const sc_path_point*> visited;
  for (int i = 0; i < 2500; ++i) {
    rt_.Step(1, 0.02f);
    // Collects the nodes chosen as targets, not those reached; the distance check at the end shows
    // that the bot really walked. The set drops repeats, so a size of 3 means all nodes had their
    // turn within 50 seconds.
    if (old_->path_point) visited.insert(old_->path_point.Get());
  }
  EXPECT_EQ(old_->enemy.Get(), nullptr);
  EXPECT_GE(visited.size(), 3u);
  EXPECT_GT(eng::Vector3::Distance(bot_->transform().position(), {0, 0, 0}), 3.0f);
}

TEST_F(OldBotTest, AimsAtAnEnemyOfAnotherTeamButNeverShoots) {
  StartOld({15, 0, 0});
  foe_->team = bot_->team + 1;
  rt_.Step(300, 0.02f);
  EXPECT_EQ(old_->enemy.Get(), foe_);
  EXPECT_LT(YawError(), 15);
  // Start armed the bot and selected the gun, so the lack of shots is the brain's doing and not an
  // empty hand.
  EXPECT_EQ(game_->shots, 0);
}
