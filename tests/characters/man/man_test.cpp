// The character model and its movement on a ground box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/characters/man_fixture.h"

namespace {

// A character from the template is spawned on a wide ground box, driven by writing its public
// fields or calling its methods, and checked after a set number of frames. The box is 1 thick and
// centred at y -0.5, which puts its top at y 0, the height at which most tests spawn. Spawn leaves
// the character blocked, so a test about damage must clear that first.
const std::string kScene =
    std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + R"(,
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]}
]})";

class ManTest : public ManSceneTest {
 protected:
  ManTest() : ManSceneTest(7) { Load(kScene); }
};

TEST_F(ManTest, WalkSettlesNearHalfTheTargetAtBothFrameRates) {
  // Frame counts scale with the rate, so both runs last the same: one second to settle, three to
  // walk, one to stop. The rate doubles as the spawn x, which keeps the two characters 30 apart.
  for (const float fps : {30.0f, 60.0f}) {
    sc_man* man = Spawn({fps, 0, 0});
    ASSERT_NE(man, nullptr);
    rt_.Step(static_cast<int>(fps), 1 / fps);
    man->speed = 5;
    man->direction = {0, 0, 1};
    rt_.Step(static_cast<int>(3 * fps), 1 / fps);
    EXPECT_NEAR(man->speed_now, 5, 1.0f) << fps << " fps";
    const eng::CapsuleCollider* collider = man->collider_com.Get();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->material().dynamic_friction, 0.01f);
    man->direction = {};
    rt_.Step(static_cast<int>(fps), 1 / fps);
    EXPECT_FLOAT_EQ(collider->material().dynamic_friction, 0.6f);
  }
}

TEST_F(ManTest, CollisionDamageThresholds) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->blocked = false;
  man->CollisionDamage({0, 0, 20}, 1, false, true);
  EXPECT_EQ(man->health, 100) << "no damage in the first second";
  man->can_collision = true;
  struct Case {
    float speed;
    size_t contacts;
    bool projectile;
    int damage;
  } cases[] = {{15.0f, 1, false, 0}, {16.9f, 1, false, 80}, {30, 1, true, 0}, {30, 0, false, 0}};
  for (const Case& c : cases) {
    // Health is refilled for each case, so the 80 lost at speed 16.9 neither kills nor carries
    // over into the next one.
    man->health = 1000;
    man->CollisionDamage({0, c.speed, 0}, c.contacts, c.projectile, true);
    EXPECT_EQ(1000 - man->health, c.damage) << c.speed;
  }
}

TEST_F(ManTest, FallingBelowTheWorldKillsWithinFiveSeconds) {
  sc_man* man = Spawn({0, -40, 0});
  ASSERT_NE(man, nullptr);
  // A kinematic body does not fall, so the character stays at y -40 for the whole wait.
  man->rigidbody_->set_is_kinematic(true);
  rt_.Step(150, 0.02f);  // spawn protection ends after 3 s
  rt_.Step(100, 0.02f);
  EXPECT_TRUE(man->death);
}

TEST_F(ManTest, WantedLevelStaysWithinZeroToFive) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  const struct {
    int band, add, want;
  } cases[] = {{4, 3, 5}, {5, 1, 5}, {5, -3, 5}, {2, -5, 0}, {0, 2, 2}};
  for (const auto& c : cases) {
    man->band = c.band;
    man->AddWanted(c.add);
    EXPECT_EQ(man->band, c.want) << c.band << "+" << c.add;
  }
}

TEST_F(ManTest, RotationWrapping) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->SetRotation({350, 10, 0});
  EXPECT_FLOAT_EQ(man->rotation.x, -10);
  man->SetRotation({-200, 0, 0});
  EXPECT_FLOAT_EQ(man->rotation.x, -200);
  man->agility = 1000;
  rt_.Step(1, 0.02f);
  // 190 lies past the half turn and comes back as 190 - 360 = -170.
  man->SetRotationX(190);
  EXPECT_FLOAT_EQ(man->rotation.x, -170);
}

TEST_F(ManTest, SecondBindingListsTheCharacterOnce) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  man->SetPlayerInfo(nullptr, 1);
  man->SetPlayerInfo(nullptr, 1);
  EXPECT_EQ(game_->team_man[1].man.size(), 1u);
  EXPECT_TRUE(game_->team_man[0].man.empty());
}

}  // namespace
