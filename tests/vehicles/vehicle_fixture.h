#pragma once
// A headless runtime with physics, null audio, the types up to the vehicles and a stand-in world
// registry with the game registry's data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"

class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() {
    layers_test::RegisterVehicles();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
    EXPECT_TRUE(AddFakeGameTemplate(rt_.runtime()));
  }

  // Loads a scene of the Game registry, a ground and `extra` objects (JSON list items).
  void Load(const std::string& extra = "") {
    const std::string scene =
        R"({"format": 1, "objects": [{"template": "fakes/Game"},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]})" +
        (extra.empty() ? "" : "," + extra) + "]}";
    ASSERT_TRUE(rt_.LoadScene(scene));
    game_ = rt_->FindObjectOfType<FakeWorld>();
    ASSERT_NE(game_, nullptr);
  }

  sc_vehicle* Find(const std::string& name) {
    eng::Object* o = rt_->Find(name);
    return o ? o->GetComponent<sc_vehicle>() : nullptr;
  }

  eng::test::TestRuntime rt_{3};
  FakeWorld* game_ = nullptr;
};
