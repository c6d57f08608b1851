#pragma once
// A seeded runtime with the game's types, physics and scripted input, for tests that load a
// map scene and play it through the game's own controls.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/register_types.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"

class PlayedGameTest : public ::testing::Test {
 protected:
  PlayedGameTest() {
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    RegisterAllGameFolders();
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->MakeCurrent();
  }

  eng::InputScript& Script() { return eng::test::NewScript(*input_); }

  eng::test::TestRuntime rt_{7};
  eng::InputSystem* input_ = nullptr;
};
