/*
 * Builds small scenes, steps the physics world and checks which trigger and collision callbacks
 * arrive, how often and with what data; the later tests check how ignored pairs, ignored layers
 * and bouncy materials change the motion. A Listener put on an object counts the callbacks, and a
 * test reads the counts once it has stepped far enough. Speeds, distances and step counts depend
 * on each other at 0.02 s a step, so changing one means working out the others again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace eng::test {
namespace {

// The counters add up over whatever colliders the object meets, while the other fields hold the
// data of the latest enter: stay and exit leave them alone. last_other is a plain pointer, so read
// it only while that collider exists.
class Listener : public Behaviour {
  ENG_TYPE(Listener, Behaviour)

 public:
  int trigger_enter = 0, trigger_stay = 0, trigger_exit = 0;
  int collision_enter = 0, collision_stay = 0, collision_exit = 0;
  Vector3 enter_velocity;
  Collider* last_other = nullptr;
  size_t contacts = 0;
  Vector3 normal;

  void OnTriggerEnter(Collider& other) override {
    ++trigger_enter;
    last_other = &other;
  }
  void OnTriggerStay(Collider&) override { ++trigger_stay; }
  void OnTriggerExit(Collider&) override { ++trigger_exit; }
  void OnCollisionEnter(const Collision& c) override {
    ++collision_enter;
    enter_velocity = c.relative_velocity;
    last_other = c.collider;
    contacts = c.contacts.size();
    if (!c.contacts.empty()) normal = c.contacts[0].normal;
  }
  void OnCollisionStay(const Collision&) override { ++collision_stay; }
  void OnCollisionExit(const Collision&) override { ++collision_exit; }
};

using EventTest = PhysicsTest;

TEST_F(EventTest, TriggerEnterStayEveryStepAndExit) {
  Object* zone = Create("Zone", {0, 0, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_size({2, 2, 2});
  box->set_is_trigger(true);
  auto* zone_listener = zone->AddComponent<Listener>();
  Rigidbody* ball = Ball("Ball", {-3, 0, 0}, 0.25f);
  ball->set_use_gravity(false);
  auto* ball_listener = ball->object().AddComponent<Listener>();
  ball->set_velocity({5, 0, 0});  // 0.1 m per step; inside for x in -1.25..1.25
  int inside_steps = 0;
  // 60 steps of 0.1 m take the ball from x = -3 to 3, right through the zone, so the exit is due
  // before the loop ends.
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    const float x = ball->transform().position().x;
    if (x > -1.25f && x < 1.25f) ++inside_steps;
  }
  EXPECT_EQ(zone_listener->trigger_enter, 1);
  EXPECT_EQ(zone_listener->trigger_exit, 1);
  EXPECT_EQ(ball_listener->trigger_enter, 1);
  EXPECT_EQ(zone_listener->last_other->attached_rigidbody(), ball);
  EXPECT_EQ(ball_listener->last_other, box);
  // Enter and stay together cover every step spent inside.
  EXPECT_NEAR(zone_listener->trigger_enter + zone_listener->trigger_stay, inside_steps, 1);
  EXPECT_GE(zone_listener->trigger_stay, 20);
  // The trigger never stopped the ball.
  EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
}

class ImpactSpeedTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Thresholds such as 5, 15 and 25 m/s are compared against the speed before the solver.
TEST_P(ImpactSpeedTest, RelativeVelocityIsSpeedBeforeImpact) {
  const float speed = GetParam();
  Object* wall = Create("Wall", {3, 0, 0});
  wall->AddComponent<BoxCollider>()->set_size({1, 10, 10});
  Rigidbody* car = Box("Car", {0, 0, 0}, 1000);
  car->set_use_gravity(false);
  car->set_collision_detection_mode(CollisionDetectionMode::kContinuousDynamic);
  auto* listener = car->object().AddComponent<Listener>();
  auto* wall_listener = wall->AddComponent<Listener>();
  car->set_velocity({speed, 0, 0});
  // Ends at the first contact, so the velocity read below is the one right after impact. The car's
  // front has 2 m to go (0.5 to 2.5): about 20 steps at 5 m/s and 4 at 25 m/s.
  for (int i = 0; i < 40 && listener->collision_enter == 0; ++i) Steps(1);
  ASSERT_EQ(listener->collision_enter, 1);
  EXPECT_NEAR(listener->enter_velocity.Magnitude(), speed, speed * 0.01f);
  EXPECT_NEAR(listener->enter_velocity.x, -speed, speed * 0.01f);  // the wall, seen from the car
  // Each side gets the velocity of the other relative to itself, so the signs are opposite: at 5
  // m/s the car reads -5 and the wall, which has no Rigidbody, reads 5.
  EXPECT_NEAR(wall_listener->enter_velocity.x, speed, speed * 0.01f);
  EXPECT_GE(listener->contacts, 1u);
  EXPECT_NEAR(listener->normal.x, -1, 0.01f);  // from the wall towards the car
  EXPECT_EQ(listener->last_other, wall->GetComponent<Collider>());
  EXPECT_LT(car->velocity().x, speed * 0.5f);  // it did stop
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactSpeedTest, ::testing::Values(5.0f, 15.0f, 25.0f));

// A character's hit bone: a kinematic body whose only collider is a trigger. It touches nothing
// while it is one, yet a ray finds it where its object went; turned solid and dynamic, it falls.
TEST_F(EventTest, HitBoneFollowsItsKinematicBodyAndTurnsSolid) {
  Ground();
  Object* bone = Create("Bone", {0, 1, 0});
  auto* box = bone->AddComponent<BoxCollider>();
  box->set_size({0.5f, 0.5f, 0.5f});
  box->set_is_trigger(true);
  auto* body = bone->AddComponent<Rigidbody>();
  body->set_is_kinematic(true);
  body->set_use_gravity(false);
  Steps(1);
  bone->transform().set_position({0, 1, 5});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, &hit, 20, kAllLayers,
                               QueryTriggerInteraction::kCollide));
  EXPECT_EQ(hit.collider, box);
  // The bone's centre is at z = 5 and its half size is 0.25, so the near face is 4.75 m away.
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);

  box->set_is_trigger(false);
  body->set_use_gravity(true);
  body->set_is_kinematic(false);
  Steps(50);
  EXPECT_NEAR(bone->transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(bone->transform().position().z, 5.0f, 0.05f);
}

// A hit bone's broadphase box is larger than the bone and stays put while the bone moves a
// little: rays and contacts still meet the bone only where it is.

TEST_F(EventTest, HitBoneMovedALittleIsHitOnlyWhereItIs) {
  Object* bone = Create("Bone", {0, 1, 0});
  auto* box = bone->AddComponent<BoxCollider>();
  box->set_size({0.5f, 0.5f, 0.5f});
  box->set_is_trigger(true);
  bone->AddComponent<Rigidbody>()->set_is_kinematic(true);
  Steps(1);
  bone->transform().set_position({0.1f, 1, 0});  // now spans x -0.15..0.35
  Steps(1);
  struct Case {
    float x;
    bool hits;
  };
  // The x values tell the old place (-0.25..0.25) from the new one: 0.3 is only in the new span,
  // -0.2 only in the old, and 0.4 is in neither though close by.
  for (const Case& c : {Case{0.3f, true}, Case{-0.2f, false}, Case{0.4f, false}}) {
    RaycastHit hit;
    const bool hits = Physics::Raycast({c.x, 1, -5}, {0, 0, 1}, &hit, 20, kAllLayers,
                                       QueryTriggerInteraction::kCollide);
    EXPECT_EQ(hits, c.hits) << "ray at x " << c.x;
    if (hits) EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({c.x, 1, 0}, 0.01f, kAllLayers,
                                     QueryTriggerInteraction::kCollide)
                  .size(),
              c.hits ? 1u : 0u)
        << "point at x " << c.x;
  }
}

TEST_F(EventTest, HitBoneWalkingIntoAWallEntersWhenItTouches) {
  Object* wall = Create("Wall", {2, 1, 0});
  wall->AddComponent<BoxCollider>()->set_size({1, 4, 4});  // from x 1.5
  auto* listener = wall->AddComponent<Listener>();
  // The 0.02 offset keeps the 0.05 m moves off the touching point: the bone stands at 1.22, then
  // at 1.27, and not on 1.25 itself, where rounding would decide.
  Object* bone = Create("Bone", {0.02f, 1, 0});
  auto* box = bone->AddComponent<BoxCollider>();
  box->set_size({0.5f, 0.5f, 0.5f});
  box->set_is_trigger(true);
  bone->AddComponent<Rigidbody>()->set_is_kinematic(true);
  float placed_x = -1;
  for (int i = 0; i < 40 && listener->trigger_enter == 0; ++i) {
    // Read before the step, because this is the pose the step tests. The bone is moved again right
    // after, so its position at the end of the loop is 0.05 m too far.
    placed_x = bone->transform().position().x;
    Steps(1);
    bone->transform().set_position(bone->transform().position() + Vector3{0.05f, 0, 0});
  }
  ASSERT_EQ(listener->trigger_enter, 1);
  EXPECT_EQ(listener->last_other, box);
  // The first place the bone overlapped the wall (x above 1.25) is 1.27.
  EXPECT_NEAR(placed_x, 1.27f, 0.06f);
  // The tolerance above would also accept 1.22, one place too early, so this rules out an enter
  // before the overlap.
  EXPECT_GT(placed_x, 1.25f);
}

// Which behaviours hear a collider's events is kept until a component comes or goes.
TEST_F(EventTest, ListenerAddedLaterHearsAndRemovedOneStops) {
  Object* zone = Create("Zone", {0, 0, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_size({2, 2, 2});
  box->set_is_trigger(true);
  Rigidbody* ball = Ball("Ball", {-3, 0, 0}, 0.25f);
  ball->set_use_gravity(false);
  ball->set_velocity({5, 0, 0});
  Steps(30);  // x = 0: inside, nobody hears
  auto* late = zone->AddComponent<Listener>();
  Steps(2);
  // The ball was already inside when late was added, yet late is expected to get an enter of its
  // own and then stays.
  EXPECT_EQ(late->trigger_enter, 1);
  EXPECT_GE(late->trigger_stay, 1);
  rt_->Destroy(late);
  rt_.Step(1, 0.02f);
  auto* other = ball->object().AddComponent<Listener>();
  // The ball is a little past x = 0 here and leaves above 1.25, so 30 steps of 0.1 m are enough
  // for the exit.
  Steps(30);
  EXPECT_GE(other->trigger_enter + other->trigger_stay, 1);
  EXPECT_EQ(other->trigger_exit, 1);
}

TEST_F(EventTest, CollisionStayWhileRestingAndExitOnLift) {
  Ground();
  Rigidbody* rb = Box("Box", {0, 0.6f, 0});
  auto* listener = rb->object().AddComponent<Listener>();
  // The box starts 0.1 m above the floor and lands after about 7 steps, which leaves about 23 of
  // the 30 for stay.
  Steps(30);
  EXPECT_EQ(listener->collision_enter, 1);
  EXPECT_GT(listener->collision_stay, 20);
  rb->transform().set_position({0, 5, 0});
  Steps(2);
  EXPECT_EQ(listener->collision_exit, 1);
}

TEST_F(EventTest, IgnoredPairPassesThrough) {
  BoxCollider* floor = Ground();
  Rigidbody* ghost = Box("Ghost", {0, 2, 0});
  // The second box is the control: it shows that the floor still holds a body whose pair is not
  // ignored.
  Rigidbody* solid = Box("Solid", {3, 2, 0});
  Physics::IgnoreCollision(*floor, *ghost->object().GetComponent<Collider>());
  EXPECT_TRUE(world_->GetIgnoreCollision(*floor, *ghost->object().GetComponent<Collider>()));
  Steps(100);
  EXPECT_LT(ghost->transform().position().y, -5.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
}

// Many ignored pairs, some sharing a collider: each is found, and no pair beside them is.
TEST_F(EventTest, ManyIgnoredPairsEachPassThrough) {
  BoxCollider* floor = Ground();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 40; ++i) {
    // Boxes 1 m wide stand 2 m apart, eight to a row, so they do not touch: i = 13 is at x = 10, z
    // = 2. Eight being even, ignored and solid boxes take turns along each row.
    boxes.push_back(Box("Box", {static_cast<float>(i % 8) * 2, 2, static_cast<float>(i / 8) * 2}));
    if (i % 2 == 0) {
      Physics::IgnoreCollision(*floor, *boxes.back()->object().GetComponent<Collider>());
    }
  }
  Steps(100);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const float y = boxes[static_cast<size_t>(i)]->transform().position().y;
    if (i % 2 == 0) {
      EXPECT_LT(y, -5.0f);
    } else {
      EXPECT_NEAR(y, 0.5f, 0.05f);
    }
  }
}

TEST_F(EventTest, IgnoringWhileTouchingReleasesAndRestoring) {
  BoxCollider* floor = Ground();
  Rigidbody* rb = Box("Box", {0, 0.5f, 0});
  Steps(20);
  Collider* c = rb->object().GetComponent<Collider>();
  Physics::IgnoreCollision(*floor, *c, true);
  // Ten steps, 0.2 s of free fall, drop the box about 0.2 m, from 0.5 to just under the 0.3
  // checked, so even a slightly late release fails.
  Steps(10);
  EXPECT_LT(rb->transform().position().y, 0.3f);
  Physics::IgnoreCollision(*floor, *c, false);
  EXPECT_FALSE(world_->GetIgnoreCollision(*floor, *c));
}

TEST_F(EventTest, LayerMatrixSeparatesLayers) {
  Ground();
  Rigidbody* rb = Box("Box", {0, 2, 0});
  rb->object().set_layer(12);
  Physics::IgnoreLayerCollision(0, 12);
  // Set as (0, 12) and read as (12, 0): the order of the two layers must not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 0));
  Steps(100);
  EXPECT_LT(rb->transform().position().y, -5.0f);
  Physics::IgnoreLayerCollision(40, 0);  // out of range: logged, no effect
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 0));
}

TEST_F(EventTest, BouncinessComesFromTheMaterial) {
  BoxCollider* floor = Ground();
  PhysicMaterial rubber;
  rubber.name = "Rubber";
  rubber.bounciness = 1;
  floor->set_material(rubber);
  Rigidbody* rb = Ball("Ball", {0, 3, 0});
  rb->object().GetComponent<Collider>()->set_material(rubber);
  float lowest = 10, later_highest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    const float y = rb->transform().position().y;
    // The 2.5 m fall takes about 36 steps, so the first 60 hold the bounce at y near 0.5. The ball
    // is back near the top about step 71; without the bounce the later maximum would stay near
    // 0.5.
    if (i < 60) lowest = std::min(lowest, y);
    if (i >= 60) later_highest = std::max(later_highest, y);
  }
  EXPECT_LT(lowest, 0.7f);
  EXPECT_GT(later_highest, 2.0f);
}

}  // namespace
}  // namespace eng::test
