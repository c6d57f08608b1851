// The ragdoll of a character killed with a push: it holds together, falls within a few metres,
// keeps its knees and elbows bending the right way, and freezes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "tests/characters/man_fixture.h"

namespace {

using eng::Vector3;

// The ground's top face is at y = 0, so a bone's height can be read straight from its y. It
// reaches 200 m each way, enough for the characters placed at x from 0 to 80.
const std::string kScene =
    std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + R"(,
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]}
]})";

constexpr float kDt = 0.02f;

class RagdollTest : public ManSceneTest {
 protected:
  RagdollTest() : ManSceneTest(3) { Load(kScene); }

  // A character standing at `at` (turned by `yaw`) after its first frames, free to be hurt.
  sc_man* Standing(const Vector3& at, float yaw = 0) {
    sc_man* man = Spawn(at);
    if (!man) return nullptr;
    // Turned before the frames run, so the bones are already in the turned pose when the hit
    // comes.
    man->transform().set_rotation(eng::Quaternion::Euler(0, yaw, 0));
    rt_.Step(5, kDt);
    man->blocked = false;
    return man;
  }

  static int BoneNamed(const sc_man& man, const std::string& name) {
    for (size_t i = 0; i < man.bone.size(); ++i) {
      if (man.bone[i] && man.bone[i]->object().name() == name) return static_cast<int>(i);
    }
    return -1;
  }

  static std::vector<eng::ConfigurableJoint*> Joints(sc_man& man) {
    std::vector<eng::ConfigurableJoint*> joints;
    man.object().GetComponentsInChildren(joints, true);
    return joints;
  }

  // How far the lower end of `bone` swings forward (+) or back (-) of its parent bone's line.
  static float Swing(const sc_man& man, const char* parent, const char* bone) {
    // Both names must belong to bones of the character, since the index is used without a check.
    const eng::Transform* up = man.bone[static_cast<size_t>(BoneNamed(man, parent))].Get();
    const eng::Transform* down = man.bone[static_cast<size_t>(BoneNamed(man, bone))].Get();
    const Vector3 dir = down->rotation() * Vector3::Down();
    // The direction has length 1 and is put in the parent's frame, so the character's own turn
    // drops out. The z part is 0 for a straight limb, -1 for one bent a right angle back and 1 for
    // one bent forward.
    return (eng::Quaternion::Inverse(up->rotation()) * dir).z;
  }
};

TEST_F(RagdollTest, BodyHasJointedBonesOfAboutSeventyKilograms) {
  sc_man* man = Standing({0, 0, 0});
  ASSERT_NE(man, nullptr);
  float mass = 0;
  for (const auto& b : man->bone) {
    const auto* body = b->object().GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr) << b->object().name();
    EXPECT_TRUE(body->is_kinematic()) << "alive, the bones follow the animation";
    mass += body->mass();
  }
  EXPECT_NEAR(mass, 70, 5);
  EXPECT_EQ(man->bone[0].Get(), man->pelvis.Get()) << "bone 0 is the pelvis";
  // Every bone but the pelvis hangs from the body above it.
  EXPECT_EQ(Joints(*man).size(), man->bone.size() - 1);
  for (eng::ConfigurableJoint* j : Joints(*man)) {
    ASSERT_NE(j->connected_body(), nullptr) << j->object().name();
    EXPECT_NE(j->constraint(), nullptr) << j->object().name();
  }
}

TEST_F(RagdollTest, KilledWithAPushFallsNearbyHoldsTogetherAndFreezes) {
  const struct Case {
    const char* what;
    const char* bone;
    Vector3 force;  // the hit's push, as the hit rules pass it
    float yaw;
  } cases[] = {
      {"rifle in the chest", "spine1", {0, 0, 5000}, 0},
      {"sniper in the back, turned", "spine", {0, 0, 10000}, 90},
      {"rifle in the head, from the side", "head", {5000, 0, 0}, 30},
      {"rifle in the leg", "thigh_l", {0, 0, -5000}, 180},
      {"knife in the arm", "upper_arm_r", {-1000, 0, 0}, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    // The 20 m between characters keeps a falling body away from those left by earlier cases.
    SCOPED_TRACE(c.what);
    const Vector3 at{x, 0, 0};
    x += 20;
    sc_man* man = Standing(at, c.yaw);
    ASSERT_NE(man, nullptr);
    const int bone = BoneNamed(*man, c.bone);
    ASSERT_GE(bone, 0);
    // Far more than the starting health, so the first hit kills and its push is the one that
    // starts the fall.
    man->Damage(500, c.force, man->bone[static_cast<size_t>(bone)]->position(), bone);
    ASSERT_TRUE(man->death);
    // The knee and elbow start at the far ends of what Swing can return, so the first frame
    // replaces them.
    float worst_gap = 0, worst_knee = -1, worst_elbow = 1;
    // The limits are tracked on every frame, because a joint could open or bend the wrong way
    // during the fall and look right again at rest.
    for (int f = 0; f < 300; ++f) {  // 6 s
      rt_.Step(1, kDt);
      for (eng::ConfigurableJoint* j : Joints(*man)) {
        // Both anchors are taken to world space, where they coincide in a perfect joint; their
        // distance is how far it has been pulled apart.
        const Vector3 a = j->transform().TransformPoint(j->anchor());
        const Vector3 b = j->connected_body()->transform().TransformPoint(j->connected_anchor());
        worst_gap = std::max(worst_gap, Vector3::Distance(a, b));
      }
      for (const char* side : {"_l", "_r"}) {
        const std::string s = side;
        worst_knee = std::max(worst_knee, Swing(*man, ("thigh" + s).c_str(), ("calf" + s).c_str()));
        worst_elbow =
            std::min(worst_elbow, Swing(*man, ("upper_arm" + s).c_str(), ("forearm" + s).c_str()));
      }
    }
    EXPECT_LT(worst_gap, 0.1f) << "the joints hold the bones together";
    // 0.25 is the sine of about 14 degrees, the slack allowed past straight for knees and, with
    // the sign turned, for elbows.
    EXPECT_LT(worst_knee, 0.25f) << "knees never bend forward";
    EXPECT_GT(worst_elbow, -0.25f) << "elbows never bend backward";
    const Vector3 pelvis = man->bone[0]->position();
    Vector3 moved = pelvis - at;
    // Height is left out, since the start point is on the ground and only the sideways travel
    // counts.
    moved.y = 0;
    EXPECT_LT(moved.Magnitude(), 3) << "a stagger, not a launch";
    EXPECT_LT(pelvis.y, 0.4f) << "lying on the ground";
    // A pelvis at or below 0 would have sunk into the ground.
    EXPECT_GT(pelvis.y, 0);
    for (const auto& b : man->bone) {
      // Catches a bone lying far from the rest, which the pelvis checks alone would miss.
      EXPECT_LT(Vector3::Distance(b->position(), pelvis), 1.2f) << b->object().name();
      const auto* body = b->object().GetComponent<eng::Rigidbody>();
      EXPECT_TRUE(body->is_kinematic()) << b->object().name() << " froze once still";
    }
  }
}

}  // namespace
