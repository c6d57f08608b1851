// The job building on fixed steps: the approach buttons, taking and ending a job, the fire calls
// with their reward and time limit, and a fire that grows, is put out and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/sc_man.h"
#include "city/register_types.h"
#include "city/sc_factory.h"
#include "city/sc_fire.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "gui/gui_button2.h"
#include "gui/gui_label.h"
#include "tests/characters/man_fixture.h"
#include "tests/fakes/fake_world.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr const char* kFire = "test/fire";

// A fire station at the origin with its entrance icon there, a fire point 300 m from the player, two job
// variants (a firefighter with uniform and fire engine, a helper with neither) and the HUD's
// buttons and job lines.
constexpr const char* kStation = R"(
  {"name": "Ground", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"name": "Language", "components": [{"type": "sc_language"}]},
  {"name": "Windows", "components": [{"type": "FakeWindows"}]},
  {"name": "Take", "components": [{"type": "gui_button2", "enabled": false}]},
  {"name": "End", "components": [{"type": "gui_button2", "enabled": false}]},
  {"name": "Help", "components": [{"type": "gui_label"}]},
  {"name": "Profit", "components": [{"type": "gui_label"}]},
  {"name": "Time", "components": [{"type": "gui_label"}]},
  {"name": "Station", "components": [{"type": "sc_factory", "fields": {
     "script_network": {"ref": "Network"}, "script_windows": {"ref": "Windows"},
     "script_language": {"ref": "Language"},
     "but_continue": {"ref": "Take"}, "but_end_work": {"ref": "End"},
     "text_help": {"ref": "Help"}, "text_profit": {"ref": "Profit"}, "text_time": {"ref": "Time"},
     "type": "FireDepartment", "work_type": 2, "icon": {"ref": "Station/Icon"},
     "worker_type": [
       {"money": 300, "man": [4], "vehicle": [10], "vehicle_point": [{"ref": "Station/Spot"}]},
       {"money": 50}],
     "fire_object": [{"objects": ["test/fire"], "point": [{"ref": "Station/Fire Point"}],
                      "fire_power": 100, "delete_timer": 0}]}}],
   "children": [{"name": "Icon"}, {"name": "Spot", "position": [5, 0, 0]},
                {"name": "Fire Point", "position": [0, 0, 301]}]})";

constexpr const char* kFireTemplate = R"({"name": "Fire", "components": [
  {"type": "BoxCollider", "fields": {"is_trigger": true}},
  {"type": "sc_fire"}],
  "children": [{"name": "Flames", "components": [{"type": "ParticleSystem"}]}]})";

class FactoryTest : public ManSceneTest {
 protected:
  FactoryTest() : ManSceneTest(3) {
    RegisterCityTypes();
    rt_->resources().AddTemplate(kFire, nlohmann::json::parse(kFireTemplate));
  }

  // The station's scene with the local player at `at`, after the first approach check.
  void Start(const eng::Vector3& at = {0, 0, 1}, int work = 0) {
    Load(R"({"format": 1, "objects": [)" + std::string(kManSceneWorld) + "," + kStation + "]}");
    ASSERT_NE(net_, nullptr);
    man_ = Spawn(at);
    ASSERT_NE(man_, nullptr);
    net_->script_man = man_;
    man_->work = work;
    station_ = rt_->Find("Station")->GetComponent<sc_factory>();
    windows_ = rt_->FindObjectOfType<FakeWindows>();
    rt_.Step(110);
  }
  gui_button2* Button(const char* name) { return rt_->Find(name)->GetComponent<gui_button2>(); }
  std::string Line(const char* name) { return rt_->Find(name)->GetComponent<gui_label>()->text; }
  // Works variant `variant` as the work window would.
  void TakeJob(int variant = 0) {
    station_->worker = variant;
    station_->Work();
  }

  sc_man* man_ = nullptr;
  sc_factory* station_ = nullptr;
  FakeWindows* windows_ = nullptr;
};

TEST_F(FactoryTest, AtTheEntranceTheTakeJobButtonOpensTheWorkWindow) {
  Start();
  EXPECT_TRUE(station_->activate);
  EXPECT_TRUE(Button("Take")->enabled());
  EXPECT_FALSE(Button("End")->enabled());
  Button("Take")->down_pressed = true;
  station_->Update();
  ASSERT_FALSE(windows_->opened.empty());
  EXPECT_EQ(windows_->opened.back(), sc_factory::kWorkWindow);
  EXPECT_EQ(windows_->script_factory.Get(), &station_->object());
}

struct ApproachCase {
  const char* what;
  int work;
  eng::Vector3 at;
};

class FactoryApproachTest : public FactoryTest,
                            public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(FactoryApproachTest, NoButtonsForAPlayerWhoMayNotTakeTheJobOrStandsAway) {
  Start(GetParam().at, GetParam().work);
  EXPECT_FALSE(Button("Take")->enabled());
  EXPECT_FALSE(Button("End")->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, FactoryApproachTest,
                         ::testing::Values(ApproachCase{"police officer", 1, {0, 0, 1}},
                                           ApproachCase{"too far", 0, {0, 0, 3}}));

TEST_F(FactoryTest, LeavingTheEntranceHidesTheButtonAtTheNextCheck) {
  Start();
  ASSERT_TRUE(Button("Take")->enabled());
  man_->transform().set_position({0, 0, 6});
  rt_.Step(110);
  EXPECT_FALSE(station_->activate);
  EXPECT_FALSE(Button("Take")->enabled());
}

TEST_F(FactoryTest, TakingAJobDressesOrdersTheVehicleAndShowsTheJobPanel) {
  Start();
  const int spawns = net_->spawns;
  TakeJob();
  EXPECT_TRUE(station_->work);
  EXPECT_EQ(man_->work, 2);
  EXPECT_EQ(net_->spawns, spawns + 1);
  EXPECT_EQ(net_->ordered_vehicles, std::vector<int>{10});
  EXPECT_EQ(windows_->helpers.back(), sc_factory::kJobPanel);
  rt_.Step(110);
  EXPECT_TRUE(Button("End")->enabled());
  EXPECT_FALSE(Button("Take")->enabled());
  // On foot the fire loop asks for the fire engine.
  EXPECT_EQ(Line("Help"), "Get in the fire truck");
  EXPECT_TRUE(Line("Profit").empty());

  Button("End")->down_pressed = true;
  rt_.Step(1);
  EXPECT_FALSE(station_->work);
  EXPECT_EQ(man_->work, 0);
  EXPECT_EQ(net_->spawns, spawns + 2);  // the player's own clothes back
  EXPECT_EQ(windows_->helpers.back(), 0);
}

TEST_F(FactoryTest, AVariantWithoutUniformOrVehicleChangesNeither) {
  Start();
  const int spawns = net_->spawns;
  TakeJob(1);
  ASSERT_TRUE(station_->work);
  EXPECT_TRUE(net_->ordered_vehicles.empty());
  station_->EndWork();
  EXPECT_EQ(net_->spawns, spawns);
}

TEST_F(FactoryTest, AJobIsRefusedWhileWantedOrRunningAndAnUnknownVariantIsIgnored) {
  Start();
  man_->band = 1;
  TakeJob();
  EXPECT_FALSE(station_->work);
  man_->band = 0;
  TakeJob(7);
  EXPECT_FALSE(station_->work);
  TakeJob(1);
  ASSERT_TRUE(station_->work);
  TakeJob(0);
  EXPECT_EQ(station_->current_worker.money, 50);
}

TEST_F(FactoryTest, TheLocalPlayersDeathEndsTheJob) {
  Start();
  TakeJob(1);
  man_->death = true;
  rt_.Step(1);
  EXPECT_FALSE(station_->work);
}

TEST_F(FactoryTest, AFireCall300mAwayPaysMoneyPlus100AndGives50Seconds) {
  Start();
  TakeJob();
  station_->CreateFire();
  sc_fire* fire = station_->ob_fire.Get();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(station_->current_worker.money2, 100);
  EXPECT_EQ(station_->time, 50);
  EXPECT_EQ(fire->max_fire_power, 100);
  EXPECT_EQ(net_->created_icons.back(), WorldRules::EnumMMIcon::arrow_big_green);
  const int before = net_->money;
  station_->AdMoney();
  EXPECT_EQ(net_->money, before + 400);
}

TEST_F(FactoryTest, WaterThatStopsShortLetsTheFireGrowBackAt10PerSecond) {
  Start();
  TakeJob();
  station_->CreateFire();
  sc_fire* fire = station_->ob_fire.Get();
  ASSERT_NE(fire, nullptr);
  fire->Damage(70);
  EXPECT_FLOAT_EQ(fire->fire_power, 30);
  rt_.Step(100);  // 2 s
  EXPECT_NEAR(fire->fire_power, 50, 0.5f);
  rt_.Step(400);
  EXPECT_FLOAT_EQ(fire->fire_power, 100);
  EXPECT_TRUE(fire->Burning());
  EXPECT_EQ(fire->particles->max_particles, 100);
}

TEST_F(FactoryTest, AFireThatDiesGoesOutAndWithoutDelayIsRemovedAtOnce) {
  Start();
  TakeJob();
  station_->CreateFire();
  sc_fire* fire = station_->ob_fire.Get();
  ASSERT_NE(fire, nullptr);
  fire->Damage(150);
  EXPECT_FALSE(fire->Burning());
  fire->Damage(-50);  // a dead fire takes no more
  EXPECT_LE(fire->fire_power, 0);
  rt_.Step(1);
  EXPECT_EQ(station_->ob_fire.Get(), nullptr);
  EXPECT_EQ(rt_->Find("Fire"), nullptr);
}

TEST_F(FactoryTest, EndingTheJobPutsTheFireOutWithoutPay) {
  Start();
  TakeJob();
  station_->CreateFire();
  const int before = net_->money;
  station_->EndWork();
  rt_.Step(1);
  EXPECT_EQ(station_->ob_fire.Get(), nullptr);
  EXPECT_EQ(net_->money, before);
}

TEST(FireSets, EveryFirePointOfTheStationIsEquallyLikely) {
  sc_factory station;
  station.fire_object.resize(3);
  station.fire_object[0].point.resize(1);
  station.fire_object[1].point.resize(1);
  station.fire_object[2].point.resize(2);
  station.AddRandom();
  EXPECT_EQ(station.random, (std::vector<int>{0, 1, 2, 2}));
}

}  // namespace
