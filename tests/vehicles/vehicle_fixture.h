#pragma once
// A headless runtime with physics, null audio, the game types and the world registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game/sc_game.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"

class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() {
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    RegisterAllGameFolders();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
  }

  // Loads a scene of the Game registry, a ground and `extra` objects (JSON list items).
  void Load(const std::string& extra = "") {
    const std::string scene =
        R"({"format": 1, "objects": [{"template": "game/Game"},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]})" +
        (extra.empty() ? "" : "," + extra) + "]}";
    ASSERT_TRUE(rt_.LoadScene(scene));
    game_ = sc_game::Find();
    ASSERT_NE(game_, nullptr);
  }

  sc_vehicle* Find(const std::string& name) {
    eng::Object* o = rt_->Find(name);
    return o ? o->GetComponent<sc_vehicle>() : nullptr;
  }

  eng::test::TestRuntime rt_{3};
  sc_game* game_ = nullptr;
};
