// The AI pilot flies the civil helicopter over a ground with a tower in the way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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
  EXPECT_TRUE(hovered);  // forward flight stopped while it climbed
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

}  // namespace
