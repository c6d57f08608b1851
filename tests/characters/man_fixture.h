#pragma once
// A headless runtime with physics and the types up to the characters, loading a scene whose
// stand-in registry ("Game") and manager ("Network") take the game's place; characters are
// created from the generated character template as the spawn service creates them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "characters/sc_man.h"
#include "engine/app/app.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/install.h"
#include "game_base/sc_player_network.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"

// The registry and the manager every character scene starts with.
inline constexpr std::string_view kManSceneWorld =
    R"({"name": "Game", "components": [{"type": "FakeWorld", "fields": {
         "script_network": {"ref": "Network"}}}]},
       {"name": "Network", "components": [{"type": "FakeRules"}]})";

class ManSceneTest : public ::testing::Test {
 protected:
  explicit ManSceneTest(uint64_t seed) : rt_(seed) {
    layers_test::RegisterCharacters();
    eng::InstallPhysics(rt_.runtime(), eng::AppOptions{});
  }

  // Loads `scene` (with a "Game" registry and a "Network" manager), runs `frames` frames and
  // gives the registry two teams.
  void Load(std::string_view scene, int frames = 0) {
    std::string error;
    EXPECT_TRUE(rt_.LoadScene(scene, &error)) << error;
    if (frames > 0) rt_.Step(frames);
    net_ = rt_->FindObjectOfType<FakeRules>();
    game_ = rt_->FindObjectOfType<FakeWorld>();
    if (game_) game_->team_man.resize(2);
  }

  // A character of the first model at `at`, bound to `record` if given, under spawn protection
  // like every spawned character.
  sc_man* Spawn(const eng::Vector3& at, sc_player_network* record = nullptr) {
    eng::Object* made = rt_->Instantiate("characters/man_north", at, eng::Quaternion::Identity());
    sc_man* man = made ? made->GetComponent<sc_man>() : nullptr;
    if (!man) return nullptr;
    man->blocked = true;
    if (record) man->SetPlayerInfo(record, 0);
    return man;
  }

  eng::test::TestRuntime rt_;
  FakeRules* net_ = nullptr;
  FakeWorld* game_ = nullptr;
};
