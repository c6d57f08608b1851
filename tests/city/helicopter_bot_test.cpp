// The AI pilot flies the civil helicopter over a ground with a tower in the way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "city/police/sc_pilot_cop.h"
#include "city/register_types.h"
#include "city/sc_helicopter_bot.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"

namespace {

class HelicopterBotTest : public ::testing::Test {
 protected:
  HelicopterBotTest() {
    layers_test::RegisterCharacters();
    RegisterCityTypes();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
    EXPECT_TRUE(AddFakeGameTemplate(rt_.runtime()));
  }
  // A running helicopter at the origin with a pilot AI; `extra` adds scene objects.
  void Start(const std::string& extra = "") {
    const std::string scene =
        R"({"format": 1, "objects": [{"template": "fakes/Game"},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]},
        {"template": "vehicles/HeliPolice", "position": [0, 0.1, 0]})" +
        (extra.empty() ? "" : "," + extra) + "]}";
    ASSERT_TRUE(rt_.LoadScene(scene));
    heli_ = rt_->Find("HeliPolice")->GetComponent<sc_vehicle>();
    pilot_ = heli_->object().AddComponent<sc_helicopter_bot>();
    rt_.Step(1);
    heli_->EngineStart();
    heli_->audio_source->pitch = 0.95f;
    rt_.Step(2);
  }
  float Y() const { return heli_->transform().position().y; }
  float Flat(const eng::Vector3& to) const {
    const eng::Vector3 p = heli_->transform().position();
    return std::hypot(to.x - p.x, to.z - p.z);
  }

  eng::test::TestRuntime rt_{5};
  sc_vehicle* heli_ = nullptr;
  sc_helicopter_bot* pilot_ = nullptr;
};

TEST_F(HelicopterBotTest, ClimbsFirstThenFliesToTheTargetAndHoversAboveIt) {
  Start();
  pilot_->target = true;
  pilot_->target_position = {0, 0, 150};
  rt_.Step(50);
  EXPECT_EQ(heli_->throttle, 0);  // still climbing to the minimum height
  EXPECT_LT(Flat({0, 0, 0}), 1);
  rt_.Step(1500);
  EXPECT_LT(Flat(pilot_->target_position), 25);
  EXPECT_EQ(heli_->throttle, 0);
  EXPECT_NEAR(pilot_->height, pilot_->min_height, 0.5f);
  EXPECT_GT(Y(), 8);
}

TEST_F(HelicopterBotTest, StopsAndClimbsOverATowerAhead) {
  Start(R"({"name": "Tower", "position": [0, 20, 70], "components": [
      {"type": "BoxCollider", "fields": {"size": [60, 40, 6]}}]})");
  pilot_->target = true;
  pilot_->target_position = {0, 0, 200};
  float highest = 0;
  bool hovered = false;
  for (int i = 0; i < 2500 && !heli_->death; ++i) {
    rt_.Step(1);
    highest = std::max(highest, Y());
    hovered = hovered || (heli_->throttle == 0 && heli_->transform().position().z > 10);
  }
  EXPECT_FALSE(heli_->death);
  EXPECT_TRUE(hovered);    // forward flight stopped while it climbed
  EXPECT_GT(highest, 40);  // over the 40 m tower
  EXPECT_GT(heli_->transform().position().z, 100);
}

TEST_F(HelicopterBotTest, WithoutATargetItKeepsItsInputsAndItsFuelUp) {
  Start();
  heli_->throttle = 0.3f;
  heli_->steer = -0.2f;
  heli_->gas = 9;
  rt_.Step(10);
  EXPECT_FLOAT_EQ(heli_->throttle, 0.3f);
  EXPECT_FLOAT_EQ(heli_->steer, -0.2f);
  EXPECT_EQ(heli_->gas, heli_->gas_max);
}

// A police pilot handed the helicopter: it boards after a second and gives the AI pilot its
// targets.
class PilotCopTest : public HelicopterBotTest {
 protected:
  sc_man* Man(const std::string& name, const eng::Vector3& at, int band = 0) {
    sc_man* man = rt_.CreateWith<sc_man>(name);
    man->transform().set_position(at);
    man->band = band;
    rt_->FindObjectOfType<FakeWorld>()->man.push_back(man);
    return man;
  }
  sc_pilot_cop* Pilot() {
    sc_man* man = Man("Pilot", {2, 0, 0});
    auto* cop = man->object().AddComponent<sc_pilot_cop>();
    cop->script_vehicle = heli_;
    return cop;
  }
};

TEST_F(PilotCopTest, WantedBadlyOrWhileFlying) {
  Start();
  sc_man* man = Man("Suspect", {0, 0, 50});
  struct Case {
    int band;
    bool flies, dead, target;
  } cases[] = {
      {3, false, false, true}, {2, false, false, false}, {1, true, false, true},
      {0, true, false, false}, {5, false, true, false},
  };
  for (const Case& c : cases) {
    man->band = c.band;
    man->death = c.dead;
    man->script_vehicle = c.flies ? heli_ : nullptr;
    EXPECT_EQ(sc_pilot_cop::IsTarget(*man), c.target) << c.band << " " << c.flies;
  }
}

TEST_F(PilotCopTest, WithoutAWantedCharacterItPatrolsTheMap) {
  Start();
  sc_pilot_cop* cop = Pilot();
  rt_.Step(60);
  ASSERT_EQ(heli_->place[0].man.Get(), cop->script_man.Get());
  EXPECT_EQ(cop->script_man->work, 1);
  EXPECT_EQ(cop->script_helicopter_bot.Get(), pilot_);
  EXPECT_TRUE(pilot_->target);
  rt_.Step(1000);  // past the first patrol period of 10 to 20 s
  const eng::Vector3 p = pilot_->target_position;
  EXPECT_GE(p.x, 0);
  EXPECT_LT(p.x, 1000);
  EXPECT_EQ(p.y, 10);
  EXPECT_GE(p.z, 0);
  EXPECT_LT(p.z, 1000);
  EXPECT_GT(p.Magnitude(), 10);
}

TEST_F(PilotCopTest, ItChasesAWantedCharacter) {
  Start();
  sc_pilot_cop* cop = Pilot();
  sc_man* wanted = Man("Wanted", {0, 0, 300}, 4);
  rt_.Step(600);  // the first search comes ten seconds in
  EXPECT_EQ(cop->all_enemy.Get(), wanted);
  EXPECT_EQ(pilot_->target_position, wanted->transform().position());
  rt_.Step(2500);  // 300 m at cruise
  EXPECT_LT(Flat(wanted->transform().position()), 60);
}

}  // namespace
