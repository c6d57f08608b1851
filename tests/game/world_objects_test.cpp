// Doors and destructible props offline: the door's health label, which damage it takes, how it
// breaks into pushed debris; a prop's random wear, its wreck and its restoration at a round.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/register_types.h"
#include "engine/render/text_mesh.h"
#include "game/sc_door.h"
#include "game/sc_obj_destroy_network.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

using Condition = sc_obj_destroy_network::EnumObjCondition;

// Loads a door and a prop from one scene, then changes them either through Damage or by writing
// health and condition directly. A lethal Damage call switches the door's parts at once, while the
// label and directly written state are checked only after a step. References in the scene are name
// paths; the inactive Wreck Original stands outside the prop and serves as the source of its
// clone.
constexpr const char* kScene = R"json({"format": 1, "objects": [
  {"name": "Door", "position": [0, 0, 5], "components": [
     {"type": "BoxCollider", "fields": {"size": [2, 3, 0.2]}},
     {"type": "sc_door", "fields": {"bullet_damage": true, "force_damage": true, "force": 500,
        "health_mesh": {"ref": "Door/Label"}, "normal_transform": {"ref": "Door/Intact"},
        "death_transform": {"ref": "Door/Debris"}}}],
   "children": [
     {"name": "Label", "position": [0, 3.5, 0], "components": [{"type": "TextMesh"}]},
     {"name": "Intact"},
     {"name": "Debris", "children": [
        {"name": "Left", "components": [{"type": "Rigidbody"},
                                        {"type": "BoxCollider", "fields": {"size": [1, 3, 0.2]}}]},
        {"name": "Right", "components": [{"type": "Rigidbody"},
                                         {"type": "BoxCollider", "fields": {"size": [1, 3, 0.2]}}]}]}]},
  {"name": "Wreck Original", "active": false},
  {"name": "Prop", "position": [10, 0, 0], "components": [
     {"type": "sc_obj_destroy_network", "fields": {"condition": "idle",
        "idle_ob": {"ref": "Prop/Intact"}, "destroy_ob": {"ref": "Wreck Original"}}}],
   "children": [{"name": "Intact"}]}
]})json";

class WorldObjectsTest : public ::testing::Test {
 protected:
  // Registration and the physics subsystem come before the load, which creates components by type
  // name. The closing step lets them run a frame before a test reads them.
  WorldObjectsTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->MakeCurrent();
    std::string error;
    EXPECT_TRUE(rt_.LoadScene(kScene, &error)) << error;
    door_ = rt_->FindObjectOfType<sc_door>();
    prop_ = rt_->FindObjectOfType<sc_obj_destroy_network>();
    rt_.Step(1);
  }
  // Accepts a path such as "Debris/Left" and finds inactive children too, which the hidden debris
  // needs; null if there is no such child.
  eng::Object* Child(const eng::Component& c, const char* name) {
    eng::Transform* t = c.transform().Find(name);
    return t ? &t->object() : nullptr;
  }

  eng::test::TestRuntime rt_;
  // Both point at components the scene owns and stay null if the search finds none.
  sc_door* door_ = nullptr;
  sc_obj_destroy_network* prop_ = nullptr;
};

// Fractions are cut off, not rounded: 995 of 1000 is 99.5 and reads 99 %. At 5 of 1000 the door
// still stands yet reads 0 %, so only an empty label means broken.
TEST(DoorLabel, ShowsWholePerCentsAndNothingWhenBroken) {
  const struct {
    int health, max_health;
    const char* label;
  } cases[] = {
      {1000, 1000, "100 %"}, {995, 1000, "99 %"}, {5, 1000, "0 %"},
      {0, 1000, ""},         {-3, 1000, ""},      {40, 50, "0 %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sc_door::HealthLabel(c.health, c.max_health), c.label) << c.health << "/" << c.max_health;
  }
}

TEST_F(WorldObjectsTest, ADoorStandsTakesWholeDamageAndBreaksIntoPushedDebris) {
  ASSERT_NE(door_, nullptr);
  EXPECT_TRUE(door_->activate);
  EXPECT_TRUE(Child(*door_, "Intact")->active_self());
  EXPECT_FALSE(Child(*door_, "Debris")->active_self());

  // Less than one whole point is dropped, so health stays at 1000, a value the scene does not set.
  door_->Damage(0.9f);
  EXPECT_EQ(door_->health, 1000);
  door_->Damage(5);
  rt_.Step(1);
  EXPECT_EQ(door_->health_mesh->text, "99 %");
  // A negative amount would heal, 1e12 does not fit an int and NaN has no integer value; each must
  // leave the 995 untouched.
  for (float bad : {-5.0f, 1e12f, std::nanf("")}) door_->Damage(bad);
  EXPECT_EQ(door_->health, 995);

  // Overkill stops at 0 instead of leaving health at -1005.
  door_->Damage(2000);
  EXPECT_EQ(door_->health, 0);
  EXPECT_FALSE(door_->activate);
  EXPECT_FALSE(Child(*door_, "Intact")->active_self());
  EXPECT_TRUE(Child(*door_, "Debris")->active_self());
  rt_.Step(3);
  const auto* piece = Child(*door_, "Debris/Left")->GetComponent<eng::Rigidbody>();
  EXPECT_GT(piece->velocity().Magnitude(), 0.01f);
  EXPECT_EQ(door_->health_mesh->text, "");
  // A broken door takes nothing more.
  door_->Damage(10);
  EXPECT_EQ(door_->health, 0);

  // Health that arrives from the master client stands it up again, its debris put back.
  door_->health = 500;
  rt_.Step(1);
  EXPECT_TRUE(door_->activate);
  EXPECT_TRUE(Child(*door_, "Intact")->active_self());
  // The scene gives Left no position of its own, so its rest position is exactly zero.
  EXPECT_EQ(Child(*door_, "Debris/Left")->transform().local_position(), eng::Vector3::Zero());
}

// The scene's force_damage stays true here, so it must not let the hit through by itself.
TEST_F(WorldObjectsTest, ADoorWithoutBulletDamageTakesNoneAtAll) {
  door_->bullet_damage = false;
  door_->Damage(300);
  EXPECT_EQ(door_->health, 1000);
}

// A hit of 40 takes 20 to 39. Two hits remove at most 78 and five at least 100, so the bounds of 3
// and 5 suit a prop that starts with 79 to 100 health and breaks at zero.
TEST_F(WorldObjectsTest, APropWearsDownByHalfToAllOfEachHitAndIsRestoredAtTheRound) {
  ASSERT_NE(prop_, nullptr);
  EXPECT_EQ(prop_->condition, Condition::idle);
  int hits = 0;
  int before = prop_->health;
  // The cap of 10 ends the loop if the prop never breaks.
  while (prop_->condition == Condition::idle && hits < 10) {
    prop_->Damage(40);
    ++hits;
    // The breaking hit is not measured, as less than 20 health may have been left to lose.
    if (prop_->condition != Condition::idle) break;
    const int lost = before - prop_->health;
    EXPECT_GE(lost, 20);
    EXPECT_LE(lost, 39);
    before = prop_->health;
  }
  EXPECT_GE(hits, 3);
  EXPECT_LE(hits, 5);
  ASSERT_EQ(prop_->condition, Condition::destroy);
  rt_.Step(1);
  EXPECT_FALSE(Child(*prop_, "Intact")->active_self());
  const eng::Object* wreck = prop_->destroy_ob.Get();
  ASSERT_NE(wreck, nullptr);
  int wrecks = 0;
  std::vector<eng::Object*> roots;
  rt_->active_scene().GetRootObjects(roots);
  for (eng::Object* ob : roots) {
    // The original is inactive and lacks the suffix, so only spawned copies count; exactly one
    // shows that the wreck is not cloned again.
    if (ob->name() == wreck->name() + "(Clone)" && ob->active_self()) ++wrecks;
  }
  EXPECT_EQ(wrecks, 1);
  // Damage to a wreck is dropped.
  prop_->Damage(40);
  EXPECT_EQ(prop_->condition, Condition::destroy);

  // Going from destroy back to idle is what restores the prop, and the next step applies it with
  // full health.
  prop_->condition = Condition::idle;
  rt_.Step(1);
  EXPECT_TRUE(Child(*prop_, "Intact")->active_self());
  EXPECT_EQ(prop_->health, prop_->maax_health);

  // A prop that still stands keeps its wear into the next round.
  prop_->health = 30;
  // Idle over idle is no change of condition, so nothing triggers the refill seen above.
  prop_->condition = Condition::idle;
  rt_.Step(1);
  EXPECT_EQ(prop_->health, 30);
}

}  // namespace
}  // namespace game_test
