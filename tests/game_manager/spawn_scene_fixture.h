#pragma once
// A headless runtime with every type known and physics, loading a scene whose game manager
// spawns the characters through its spawn service.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "characters/sc_man.h"
#include "engine/app/app.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/install.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

class SpawnSceneTest : public ::testing::Test {
 protected:
  explicit SpawnSceneTest(uint64_t seed) : rt_(seed) {
    RegisterAllGameFolders();
    eng::InstallPhysics(rt_.runtime(), eng::AppOptions{});
  }

  // Loads `scene` (with a "Game" world registry and a game manager), runs `frames` frames and
  // gives the registry two teams.
  void Load(std::string_view scene, int frames = 0) {
    std::string error;
    EXPECT_TRUE(rt_.LoadScene(scene, &error)) << error;
    if (frames > 0) rt_.Step(frames);
    net_ = rt_->FindObjectOfType<sc_net_work>();
    game_ = sc_game::Find();
    if (game_) game_->team_man.resize(2);
  }

  // The character of a spawned object, or null.
  static sc_man* Man(eng::Transform* t) { return t ? t->object().GetComponent<sc_man>() : nullptr; }

  // A character of the first model at `at`, for `record` if given.
  sc_man* Spawn(const eng::Vector3& at, sc_player_network* record = nullptr) {
    return Man(net_->SpawnPlayerNew(0, false, 0, record, at, {}));
  }

  eng::test::TestRuntime rt_;
  sc_net_work* net_ = nullptr;
  sc_game* game_ = nullptr;
};
