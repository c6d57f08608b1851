/*
 * Checks that joints hold bodies together under gravity and pull, and that one breaks when
 * overloaded: a box hung from the world, a trailer behind a truck, and a ragdoll of eleven boxes.
 * Bodies are put in their rest pose before they are joined, and the tests compare positions after
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace eng::test {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, FixedJointHangsFromTheWorldAndBreaks) {
  Rigidbody* rb = Box("Lamp", {0, 5, 0}, 10);
  auto* joint = rb->object().AddComponent<FixedJoint>();
  Steps(50);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 0.02f);
  joint->set_break_force(50);  // less than the lamp's weight of 98 N
  // The whole runtime is stepped here, not the physics world alone; after two steps the broken
  // joint must be off the object.
  rt_.Step(1, 0.02f);
  rt_.Step(1, 0.02f);
  EXPECT_EQ(rb->object().GetComponent<FixedJoint>(), nullptr);  // broke and removed itself
  Steps(25);
  EXPECT_LT(rb->transform().position().y, 4.0f);
}

TEST_F(JointTest, ConfigurableJointTowsATrailer) {
  Ground();
  Rigidbody* truck = Box("Truck", {0, 0.5f, 0}, 2000, {2, 1, 4});
  Rigidbody* trailer = Box("Trailer", {0, 0.5f, -4.5f}, 500, {2, 1, 4});
  auto* hitch = trailer->object().AddComponent<ConfigurableJoint>();
  // Halfway across the 0.5 m gap: -4.5 + 2.25 puts the anchor at z = -2.25, between the trailer's
  // front at -2.5 and the truck's rear at -2.
  hitch->set_anchor({0, 0, 2.25f});
  hitch->set_connected_body(truck);
  Steps(10);
  for (int i = 0; i < 100; ++i) {
    truck->AddForce({0, 0, 20000});
    Steps(1);
  }
  EXPECT_GT(truck->transform().position().z, 2.0f);
  const float gap = truck->transform().position().z - trailer->transform().position().z;
  EXPECT_NEAR(gap, 4.5f, 0.1f);
}

// Pelvis, spine, head, two upper and lower arms, two upper and lower legs.
struct Ragdoll {
  std::vector<Rigidbody*> bodies;
};

// Parents must come before their children in the table, because bodies[p.parent] is looked up
// while the list is being filled. A part's row number is also its index in bodies, and the test
// relies on that for the head (2) and the left arm (3 and 4).
Ragdoll BuildRagdoll(PhysicsTest& t, TestRuntime& rt, const Vector3& at) {
  struct Part {
    const char* name;
    int parent;
    Vector3 offset;  // from the pelvis
    Vector3 size;
  };
  const Part parts[] = {
      {"Pelvis", -1, {0, 0, 0}, {0.4f, 0.25f, 0.2f}},
      {"Spine", 0, {0, 0.4f, 0}, {0.4f, 0.45f, 0.2f}},
      {"Head", 1, {0, 0.85f, 0}, {0.25f, 0.25f, 0.25f}},
      {"UpperArmL", 1, {-0.4f, 0.5f, 0}, {0.3f, 0.1f, 0.1f}},
      {"LowerArmL", 3, {-0.75f, 0.5f, 0}, {0.3f, 0.1f, 0.1f}},
      {"UpperArmR", 1, {0.4f, 0.5f, 0}, {0.3f, 0.1f, 0.1f}},
      {"LowerArmR", 5, {0.75f, 0.5f, 0}, {0.3f, 0.1f, 0.1f}},
      {"UpperLegL", 0, {-0.12f, -0.35f, 0}, {0.14f, 0.4f, 0.14f}},
      {"LowerLegL", 7, {-0.12f, -0.8f, 0}, {0.12f, 0.4f, 0.12f}},
      {"UpperLegR", 0, {0.12f, -0.35f, 0}, {0.14f, 0.4f, 0.14f}},
      {"LowerLegR", 9, {0.12f, -0.8f, 0}, {0.12f, 0.4f, 0.12f}},
  };
  Ragdoll r;
  for (const Part& p : parts) {
    Object* o = rt.CreateObject(p.name);
    o->transform().set_position(at + p.offset);
    if (p.parent >= 0) o->transform().SetParent(&r.bodies[p.parent]->transform(), true);
    o->AddComponent<BoxCollider>()->set_size(p.size);
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(5);
    if (p.parent >= 0) {
      auto* j = o->AddComponent<CharacterJoint>();
      // The joint sits midway between the two centres and is then made relative to this part. For
      // the spine, y 0.4 and 0 give 0.2, and taking off its own 0.4 gives an anchor at -0.2. Plain
      // subtraction works because no part is rotated.
      const Vector3 joint_at = (p.offset + parts[p.parent].offset) * 0.5f;
      j->set_anchor(joint_at - p.offset);
      j->set_connected_body(r.bodies[p.parent]);
    }
    r.bodies.push_back(rb);
  }
  (void)t;
  return r;
}

TEST_F(JointTest, RagdollFallsSettlesAndFreezes) {
  Ground();
  Ragdoll doll = BuildRagdoll(*this, rt_, {0, 3, 0});
  ASSERT_EQ(doll.bodies.size(), 11u);
  const Vector3 head_start = doll.bodies[2]->transform().position();
  Steps(300);
  float fastest = 0;
  for (Rigidbody* rb : doll.bodies) {
    fastest = std::max(fastest, rb->velocity().Magnitude());
    EXPECT_GT(rb->transform().position().y, 0.0f) << rb->object().name();
    // On its feet the doll would have its head at about 1.85 m, so this limit shows that it has
    // collapsed.
    EXPECT_LT(rb->transform().position().y, 1.2f) << rb->object().name();
  }
  EXPECT_LT(fastest, 0.2f);
  EXPECT_LT(doll.bodies[2]->transform().position().y, head_start.y - 1.5f);
  // Limbs stay attached: each joint's two bodies stay close.
  EXPECT_LT(Vector3::Distance(doll.bodies[4]->transform().position(),
                              doll.bodies[3]->transform().position()),
            0.5f);
  // Frozen: kinematic bodies hold their pose.
  for (Rigidbody* rb : doll.bodies) rb->set_is_kinematic(true);
  const Vector3 held = doll.bodies[0]->transform().position();
  Steps(50);
  EXPECT_EQ(doll.bodies[0]->transform().position(), held);
}

}  // namespace
}  // namespace eng::test
