// A shot at a character of the generated template shows blood where it hits.
#include <gtest/gtest.h>

#include <vector>

#include "characters/sc_man.h"
#include "engine/math/quaternion.h"
#include "game/sc_game.h"
#include "tests/game_manager/spawn_scene_fixture.h"
#include "weapons/sc_bullet_impact.h"

namespace {

using eng::Vector3;

// The ground box is 1 high and centred at y -0.5, so its top lies at y 0, where the character
// stands. Game and Network point at each other through their refs.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"template": "game/Game", "name": "Game", "components": [{"type": "sc_game", "fields": {
     "script_network": {"ref": "Network"}}}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Network", "components": [{"type": "sc_net_work", "fields": {
     "script_game": {"ref": "Game"},
     "man_res": [{"name": "characters/man_north"}]}}]}
]})";

constexpr float kDt = 0.02f;

class BloodTest : public SpawnSceneTest {
 protected:
  BloodTest() : SpawnSceneTest(3) { Load(kScene); }

  // A character standing at `at` after its first frames, free to be hurt.
  sc_man* Standing(const Vector3& at) {
    sc_man* man = Spawn(at);
    if (!man) return nullptr;
    // Five frames of 0.02 s pass before blocked is cleared, so the flag is lowered on a character
    // that has already run its first frames.
    rt_.Step(5, kDt);
    man->blocked = false;
    return man;
  }
};

TEST_F(BloodTest, ShotAtAPersonShowsBlood) {
  sc_man* man = Standing({0, 0, 10});
  ASSERT_NE(man, nullptr);
  // A fixed factor of 1 takes chance out of the damage.
  game_->damage_factor = [] { return 1.0f; };
  man->health = 1000;
  const Vector3 end = game_->Shot({0, 1.3f, 0}, {0, 0, 1}, 0, 10, 0, nullptr, false);
  // The character's centre is at z 10, so a ray from z 0 that meets its body ends short of that.
  EXPECT_LT(end.z, 10) << "the ray stops at the character";
  EXPECT_LT(man->health, 1000);
  std::vector<sc_bullet_impact*> effects;
  rt_->FindObjectsOfType(effects, false);
  ASSERT_EQ(effects.size(), 1u);
  // A search from position 0 that returns 0 is a prefix test, so any suffix on the instance's name
  // is accepted.
  EXPECT_EQ(effects[0]->object().name().rfind("ImpactBlood", 0), 0u) << effects[0]->object().name();
}

}  // namespace
