/*
 * Puts rigid bodies through fixed simulation steps and checks the velocity, position, sleep state
 * or ray hit that results. Most tests build boxes or balls with the fixture's helpers, change a
 * body, call Steps and read the body back. The expected numbers rest on a step of 0.02 s, so
 * Steps(50) is one second. Several checks read the body before any step, because impulses, waking
 * and centre-of-mass moves have to show at once. The determinism test does without the fixture and
 * compares two whole simulations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace eng::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnGround) {
  Ground();
  Rigidbody* rb = Box("Box", {0, 5, 0});
  Steps(25);  // 0.5 s of free fall: v = g t
  // In 0.5 s the box falls about 1.2 m from y = 5, so it is still clear of the ground and the
  // free-fall formula holds.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_LT(rb->transform().position().y, 5.0f);
  Steps(200);
  // At rest the centre of a 1 m box is half its height above the ground, whose top is at y = 0.
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, GravityOffFloats) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  Steps(50);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-4f);
}

struct ForceCase {
  ForceMode mode;
  float expected_velocity;  // after one 0.02 s step of a 2 kg body pushed with 10
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMode) {
  Rigidbody* rb = Box("Box", {0, 5, 0}, 2);
  rb->set_use_gravity(false);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expected_velocity, 1e-4f);
}

// For a push of 10 on 2 kg over 0.02 s: kForce uses mass and time (0.1), kAcceleration ignores
// mass (0.2), kImpulse ignores time (5) and kVelocityChange ignores both (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::kForce, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::kAcceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::kImpulse, 10.0f / 2},
                                           ForceCase{ForceMode::kVelocityChange, 10.0f}));

TEST_F(RigidbodyTest, ForceAtPointSpinsAndPointVelocityFollows) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  // The lever arm (0.5, 0, 0) crossed with the push (0, 0, 1) gives a torque of (0, -0.5, 0), so
  // the box spins about y. No step follows: the impulse must change both velocities at once.
  rb->AddForceAtPosition({0, 0, 1}, {0.5f, 5, 0}, ForceMode::kImpulse);
  EXPECT_GT(std::abs(rb->angular_velocity().y), 0.1f);
  // A point on a rigid body moves at v + w x r, where r is its offset from the centre of mass:
  // (0.5, 5, 0) - (0, 5, 0).
  const Vector3 expected = rb->velocity() + Vector3::Cross(rb->angular_velocity(), {0.5f, 0, 0});
  EXPECT_NEAR((rb->GetPointVelocity({0.5f, 5, 0}) - expected).Magnitude(), 0, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesOnlyInsideRadius) {
  Rigidbody* near = Box("Near", {3, 5, 0});
  Rigidbody* far = Box("Far", {20, 5, 0});
  for (Rigidbody* rb : {near, far}) rb->set_use_gravity(false);
  for (Rigidbody* rb : {near, far})
    rb->AddExplosionForce(100, {0, 5, 0}, 10, 0, ForceMode::kImpulse);
  EXPECT_GT(near->velocity().x, 1.0f);
  // Near is 3 m from the blast and far is 20 m, against a radius of 10. The zero is exact because
  // a body outside the radius must get no push, not just a small one.
  EXPECT_EQ(far->velocity().SqrMagnitude(), 0.0f);
  // The upward modifier lifts what it throws.
  Rigidbody* lifted = Box("Lifted", {-3, 5, 0});
  lifted->set_use_gravity(false);
  lifted->AddExplosionForce(100, {0, 5, 0}, 10, 2, ForceMode::kImpulse);
  EXPECT_GT(lifted->velocity().y, 0.5f);
}

TEST_F(RigidbodyTest, DragSlowsAndKinematicIgnoresForces) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  rb->set_drag(1);
  rb->set_velocity({10, 0, 0});
  Steps(50);  // one second
  // Drag 1 for one second leaves 10 / e, about 3.68. Scaling by 0.98 in each of 50 steps would
  // give 3.64, so the tolerance leaves room for the integration method.
  EXPECT_NEAR(rb->velocity().x, 10 * std::exp(-1.0f), 0.1f);

  rb->set_is_kinematic(true);
  rb->AddForce({0, 100, 0}, ForceMode::kVelocityChange);
  const Vector3 before = rb->transform().position();
  Steps(10);
  // The body was still sliding along x when it became kinematic, so exact equality shows that
  // neither the leftover velocity nor the new push moves it.
  EXPECT_EQ(rb->transform().position(), before);
  rb->set_is_kinematic(false);
  rb->set_use_gravity(true);
  Steps(10);
  EXPECT_LT(rb->transform().position().y, before.y);
}

TEST_F(RigidbodyTest, TransformSetByCodeTeleports) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  rb->set_velocity({1, 0, 0});
  Steps(1);
  rb->transform().set_position({50, 7, 0});
  Steps(1);
  // The teleport must reach the simulated body and keep its velocity: 50 plus one step of 1 m/s *
  // 0.02 s is 50.02. If the step overwrote the new position, x would stay near 0.04.
  EXPECT_NEAR(rb->transform().position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(rb->transform().position().y, 7.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBody) {
  Rigidbody* pusher = Box("Pusher", {0, 0.5f, 0});
  pusher->set_is_kinematic(true);
  Rigidbody* ball = Ball("Ball", {1.2f, 0.5f, 0});
  ball->set_use_gravity(false);
  for (int i = 1; i <= 30; ++i) {
    // One target per step: 0.05 m in 0.02 s is a push at 2.5 m/s, and the last target is 0.05 * 30
    // = 1.5.
    pusher->MovePosition({0.05f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
  // The pusher's front face ends at 1.5 + 0.5 = 2.0, so a ball that started at 1.2 can only have
  // its centre beyond that if it was pushed ahead.
  EXPECT_GT(ball->transform().position().x, 2.0f);
}

TEST_F(RigidbodyTest, FrozenLocalRollSurvivesYaw) {
  Ground();
  // A tall thin box stands on its end only if its roll (local z) and pitch stay frozen.
  Rigidbody* rb = Box("Bike", {0, 1.0f, 0}, 200, {0.3f, 2, 1.5f});
  rb->set_constraints(kFreezeRotationZ);
  // At 45 degrees of yaw the local z axis no longer lines up with world z, so freezing the world
  // axis instead of the local one would fail the checks below.
  rb->transform().set_rotation(Quaternion::Euler(0, 45, 0));
  rb->set_angular_velocity({0, 1, 0});  // yaw turns the local roll axis in the world
  for (int i = 0; i < 100; ++i) {
    // The sideways push acts 0.9 m above the centre on every step, so it keeps trying to tip the
    // box over.
    rb->AddForceAtPosition({50, 0, 0}, rb->transform().TransformPoint({0, 0.9f, 0}));
    Steps(1);
  }
  const Quaternion q = rb->transform().rotation();
  const Vector3 up = q * Vector3::Up();
  const Vector3 right = q * Vector3::Right();
  // No roll: the right axis stays level.
  EXPECT_NEAR(right.y, 0, 0.02f);
  // Pitch is not frozen, so the box may lean, but by less than 60 degrees (cos 60 = 0.5).
  EXPECT_GT(up.y, 0.5f);
  const Vector3 w = rb->angular_velocity();
  // The spin left over must have no part along the body's own forward axis, wherever yaw has
  // turned it.
  EXPECT_NEAR(Vector3::Dot(w, q * Vector3::Forward()), 0, 1e-3f);
}

TEST_F(RigidbodyTest, CenterOfMassMovesWithoutTeleportingTheObject) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  rb->set_center_of_mass({0, -0.4f, 0});
  EXPECT_EQ(rb->transform().position(), Vector3(0, 5, 0));
  // The centre of mass is given in local space: 5 - 0.4 = 4.6 in the world, while the object's own
  // position stays exactly where it was.
  EXPECT_NEAR(rb->world_center_of_mass().y, 4.6f, 1e-5f);
  rb->set_center_of_mass({0, -0.4f, 0});  // same value: nothing changes
  Steps(3);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-4f);
  // A push at the centre of mass does not spin the body.
  rb->AddForceAtPosition({1, 0, 0}, rb->world_center_of_mass(), ForceMode::kImpulse);
  EXPECT_NEAR(rb->angular_velocity().Magnitude(), 0, 1e-5f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityClamps) {
  Rigidbody* rb = Box("Box", {0, 5, 0});
  rb->set_use_gravity(false);
  rb->set_max_angular_velocity(3);
  rb->set_angular_velocity({0, 50, 0});
  Steps(1);
  EXPECT_NEAR(rb->angular_velocity().Magnitude(), 3, 1e-3f);
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakes) {
  Ground();
  Rigidbody* rb = Box("Box", {0, 0.5f, 0});
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::kVelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(1);
  // One step at 5 m/s lifts the box by almost 0.1 m from 0.5, so passing 0.55 shows that the push
  // which woke it was not lost.
  EXPECT_GT(rb->transform().position().y, 0.55f);
}

// A friction changed while a body slides acts from the next step, through either setter.
TEST_F(RigidbodyTest, FrictionChangedWhileSlidingActsAtOnce) {
  Ground();
  // Two routes to the same value: writing back a changed copy of the whole material, or setting
  // the one field on the collider.
  const std::function<void(Collider&, float)> setters[] = {
      [](Collider& c, float f) {
        PhysicMaterial m = c.material();
        m.dynamic_friction = f;
        c.set_material(m);
      },
      [](Collider& c, float f) { c.set_dynamic_friction(f); },
  };
  float z = 0;
  for (const auto& set : setters) {
    SCOPED_TRACE(z);
    Rigidbody* rb = Box("Sled", {0, 0.5f, z});
    // Lanes 10 m apart keep the second sled away from the first, which is left standing in the
    // scene.
    z += 10;
    Collider& collider = *rb->object().GetComponent<Collider>();
    set(collider, 0);
    // The sled rests on the ground before it is launched, so the later friction change has to
    // reach a contact that already exists.
    Steps(10);
    rb->set_velocity({4, 0, 0});
    Steps(25);
    EXPECT_GT(rb->velocity().x, 3.9f);  // nothing holds it
    set(collider, 1);
    Steps(60);
    // With a friction of 1 the sled slows by about 9.81 m/s each second and stops from 4 m/s in
    // 0.4 s. The 60 steps last 1.2 s, which leaves room for a lower combined friction.
    EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
  }
}

TEST_F(RigidbodyTest, ContinuousCollisionStopsFastBody) {
  Object* wall = Create("Wall", {10, 0, 0});
  wall->AddComponent<BoxCollider>()->set_size({0.1f, 10, 10});
  Rigidbody* rb = Ball("Bullet", {0, 0, 0}, 0.05f);
  rb->set_use_gravity(false);
  rb->set_collision_detection_mode(CollisionDetectionMode::kContinuousDynamic);
  rb->set_velocity({400, 0, 0});  // 8 m per step, far more than the wall's width
  Steps(5);
  // Checked only at the ends of steps, the ball would go from x = 8 to 16 and never overlap the
  // wall near 10. Unstopped, it would be at 40 after five steps.
  EXPECT_LT(rb->transform().position().x, 10.0f);
}

TEST_F(RigidbodyTest, BodyWithChildCollidersIsOneCompound) {
  Ground();
  Object* root = Create("Cart", {0, 2, 0});
  Object* left = rt_.CreateObject("Left");
  left->transform().SetParent(&root->transform(), false);
  left->transform().set_local_position({-1, 0, 0});
  left->AddComponent<BoxCollider>();
  Object* right = rt_.CreateObject("Right");
  right->transform().SetParent(&root->transform(), false);
  right->transform().set_local_position({1, 0, 0});
  right->AddComponent<BoxCollider>();
  // The body comes last, so it has to collect colliders that already exist on the children; the
  // root has none of its own.
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  EXPECT_EQ(rb->colliders().size(), 2u);
  Steps(150);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(left->transform().position().x, -1.0f, 0.05f);
}

// Sets the centre of mass in Update, as a vehicle controller does every frame.
class CentreSetter : public Behaviour {
  ENG_TYPE(CentreSetter, Behaviour)
 public:
  Rigidbody* body = nullptr;
  Vector3 centre{0, -0.3f, 0};
  void Update() override {
    if (body) body->set_center_of_mass(centre);
  }
};

// Parents the box before placing it, so the position is relative to the parent. Returns the object
// so that a caller can go on to change its collider.
Object* ChildBox(TestRuntime& rt, Object* parent, const std::string& name, const Vector3& at) {
  Object* o = rt.CreateObject(name);
  o->transform().SetParent(&parent->transform(), false);
  o->transform().set_local_position(at);
  o->AddComponent<BoxCollider>();
  return o;
}

// Every change of the collider list before the shape is rebuilt, then a centre-of-mass move
// and a reset before any step: the compound and the list must agree, and a ray must name the
// collider it really hits.
TEST_F(RigidbodyTest, CentreOfMassMovesWhileTheColliderListChanges) {
  struct Case {
    const char* name;
    // Runs between two centre-of-mass moves, with no physics step before or after it until the ray
    // has been cast.
    std::function<void(Object* root, Object* left)> change;
    Vector3 ray_at;            // ray origin above the body; straight down
    const char* expected_hit;  // object name, or "" for no hit on the body
  };
  const Case cases[] = {
      {"collider added",
       [&](Object* root, Object*) {
         ChildBox(rt_, root, "Added", {3, 0, 0});
       },
       {3, 10, 0},
       "Added"},
      {"trigger added",
       [&](Object* root, Object*) {
         // The trigger is at x = 3 but the ray goes down at x = -1: one more entry that is not
         // solid must not shift which collider a hit is matched to.
         ChildBox(rt_, root, "Trigger", {3, 0, 0})
             ->GetComponent<BoxCollider>()
             ->set_is_trigger(true);
       },
       {-1, 10, 0},
       "Left"},
      {"collider disabled",
       [&](Object*, Object* left) { left->GetComponent<BoxCollider>()->set_enabled(false); },
       {1, 10, 0},
       "Right"},
      {"collider destroyed and another added",
       [&](Object* root, Object* left) {
         // One box goes and one comes, so there are two colliders before and after. Comparing
         // counts alone would miss this change.
         rt_->DestroyImmediate(left);
         ChildBox(rt_, root, "Added", {-3, 0, 0});
       },
       {-3, 10, 0},
       "Added"},
      {"collider disabled and enabled",
       [&](Object*, Object* left) {
         auto* box = left->GetComponent<BoxCollider>();
         box->set_enabled(false);
         box->set_enabled(true);
       },
       {-1, 10, 0},
       "Left"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bodies stay in the scene from case to case; 20 m of spacing keeps each ray on its own body.
    x += 20;
    Object* root = Create(std::string("Body ") + c.name, {x, 5, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->set_use_gravity(false);
    Object* left = ChildBox(rt_, root, "Left", {-1, 0, 0});  // after the body: pending
    ChildBox(rt_, root, "Right", {1, 0, 0});
    rb->set_center_of_mass({0, -0.5f, 0});
    c.change(root, left);
    rb->set_center_of_mass({0, -0.25f, 0});
    EXPECT_NEAR(rb->world_center_of_mass().y, 4.75f, 1e-4f);
    rb->ResetCenterOfMass();
    rb->set_center_of_mass({0.5f, 0, 0});
    EXPECT_EQ(rb->transform().position(), Vector3(x, 5, 0));
    RaycastHit hit;
    // Only x is shifted to the body's lane. The ray starts at world height 10, 5 m above the
    // body's centre.
    const Vector3 from = c.ray_at + Vector3(x, 0, 0);
    // No step has run since the change, so the query itself must see the current colliders.
    ASSERT_TRUE(Physics::Raycast(from, Vector3::Down(), &hit, 20));
    EXPECT_EQ(hit.collider->object().name(), c.expected_hit);
    Steps(2);
    EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-3f);
  }
}

// A short first frame runs no physics step: Update moves the centre of mass of a body whose
// colliders have not been built into its shape yet.
TEST_F(RigidbodyTest, CentreOfMassSetInARealTimeFirstFrameBeforeAnyStep) {
  Ground();
  Object* root = Create("Car", {0, 2, 0});
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  ChildBox(rt_, root, "Front", {0, 0, 1});
  ChildBox(rt_, root, "Back", {0, 0, -1});
  root->AddComponent<CentreSetter>()->body = rb;
  rt_.Step(1, 0.004f);  // less than the fixed step
  EXPECT_EQ(rb->colliders().size(), 2u);
  // 2 - 0.3 = 1.7: the value set in Update took effect although no physics step ran in that frame.
  EXPECT_NEAR(rb->world_center_of_mass().y, 1.7f, 1e-4f);
  // Adds up to 2.12 s, ample for the 1.5 m drop. Frames shorter than the fixed step may run no
  // physics, and those of 0.05 s run several steps.
  for (float dt : {0.016f, 0.033f, 0.007f, 0.05f}) rt_.Step(20, dt);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
}

// The same inputs at fixed steps give bit-identical results.
TEST(PhysicsDeterminism, SameInputsSameResult) {
  auto run = [] {
    TestRuntime rt(3);
    rt->AddSubsystem(std::make_unique<PhysicsWorld>());
    PhysicsWorld* world = rt->GetSubsystem<PhysicsWorld>();
    Object* ground = rt.CreateObject("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->set_size({50, 1, 50});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
      Object* o = rt.CreateObject("Box");
      // Small shifts and turns make the boxes tumble into each other, so the outcome depends on
      // many contacts and on the order they are solved in.
      o->transform().set_position({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
      o->transform().set_rotation(Quaternion::Euler(i * 7.0f, i * 13.0f, 0));
      o->AddComponent<BoxCollider>();
      bodies.push_back(o->AddComponent<Rigidbody>());
    }
    // Steps the world directly, so frame timing has no part in the result.
    for (int s = 0; s < 150; ++s) world->Step(0.02f);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
      const Vector3 p = rb->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  // Each run builds a new runtime. Comparing the vectors compares the floats with no tolerance, so
  // the smallest drift in one coordinate fails.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace eng::test
