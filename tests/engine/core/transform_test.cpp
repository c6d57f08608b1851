/*
 * Checks the arithmetic of transforms, then the random source and the saved settings. Transform
 * tests build small hierarchies in a fresh runtime and compare world and local values with results
 * worked out by hand. They rest on +Z being forward and on a positive yaw turning forward towards
 * +X. The random tests compare generators with equal seeds, which works only while both sides make
 * the same draws in the same order.
 */
#include <gtest/gtest.h>

#include "engine/core/saved_settings.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

// Compares each axis separately, so a failure tells which one is off. The tolerance absorbs
// rounding from chained rotations.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  TestRuntime rt;
};

// B's offset (0, 0, 1) is doubled by A's scale, turned to (2, 0, 0) by the yaw, then moved by (10,
// 0, 0), giving (12, 0, 0).
TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform& a = rt.CreateObject("A")->transform();
  Transform& b = rt.CreateObject("B")->transform();
  // Parented while both are still at their starting pose, so the later changes to A carry B along.
  b.SetParent(&a);
  a.set_position(Vector3(10, 0, 0));
  a.set_rotation(Quaternion::Euler(0, 90, 0));
  a.set_local_scale(Vector3(2, 2, 2));
  b.set_local_position(Vector3(0, 0, 1));
  ExpectNear(b.position(), Vector3(12, 0, 0));
  ExpectNear(b.forward(), Vector3(1, 0, 0));
  ExpectNear(b.lossy_scale(), Vector3(2, 2, 2));
  ExpectNear(a.InverseTransformPoint(b.position()), Vector3(0, 0, 1));
  // Moving the parent moves the cached child.
  a.set_position(Vector3(0, 5, 0));
  // B was read before A moved, so a stale cached pose would still give (12, 0, 0). The right
  // answer is the new origin (0, 5, 0) plus the same (2, 0, 0).
  ExpectNear(b.position(), Vector3(2, 5, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNot) {
  Transform& a = rt.CreateObject("A")->transform();
  Transform& b = rt.CreateObject("B")->transform();
  a.SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(30, 40, 50));
  b.set_position(Vector3(-4, 5, 6));
  b.SetParent(&a, true);
  ExpectNear(b.position(), Vector3(-4, 5, 6));
  b.SetParent(nullptr, true);
  ExpectNear(b.position(), Vector3(-4, 5, 6));
  // B has no parent here, so its local position equals its world position. With false those local
  // numbers are kept under A, and the world position moves instead.
  b.SetParent(&a, false);
  ExpectNear(b.local_position(), Vector3(-4, 5, 6));
}

TEST_F(TransformTest, NoCyclesInTheHierarchy) {
  Transform& a = rt.CreateObject("A")->transform();
  Transform& b = rt.CreateObject("B")->transform();
  b.SetParent(&a);
  // A is already B's parent, so this would close a loop. The call is ignored and both links stay
  // as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  Transform& t = rt.CreateObject("T")->transform();
  t.set_euler_angles(Vector3(90, 90, 0));
  // X first tips forward to down, then Y turns it: forward ends pointing down.
  ExpectNear(t.forward(), Vector3(0, -1, 0));
  // X first takes up from +Y to +Z, then Y takes +Z to +X.
  ExpectNear(t.up(), Vector3(1, 0, 0));
  t.set_euler_angles(Vector3(0, 90, 90));
  // Z first takes up to -X, then Y takes -X to +Z. With Y before Z the result would be -X, so this
  // pins the order.
  ExpectNear(t.up(), Vector3(0, 0, 1));
}

TEST_F(TransformTest, LookAtAndRotateAround) {
  Transform& t = rt.CreateObject("T")->transform();
  t.set_position(Vector3(0, 0, 0));
  t.LookAt(Vector3(0, 0, -5));
  ExpectNear(t.forward(), Vector3(0, 0, -1));
  t.set_position(Vector3(1, 0, 0));
  t.RotateAround(Vector3(0, 0, 0), Vector3::Up(), 90);
  // A turn of 90 degrees about the Y axis through the origin carries (1, 0, 0) to (0, 0, -1).
  ExpectNear(t.position(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, FindsChildrenByPath) {
  Object* a = rt.CreateObject("A");
  Object* b = rt.CreateObject("B");
  Object* c = rt.CreateObject("C");
  b->transform().SetParent(&a->transform());
  c->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().Find("B/C"), &c->transform());
  // Find follows a path from direct children and does not search deeper, so the grandchild needs
  // "B/C".
  EXPECT_EQ(a->transform().Find("C"), nullptr);
  EXPECT_EQ(rt->Find("A/B/C"), c);
  c->SetActive(false);
  EXPECT_EQ(rt->Find("A/B/C"), nullptr) << "finds skip inactive objects";
}

TEST(RandomTest, RangesAndSeeds) {
  Random a(42), b(42);
  bool saw_min = false, saw_max_float = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = a.Range(0, 3);
    ASSERT_EQ(n, b.Range(0, 3));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3) << "integer ranges exclude the maximum";
    saw_min |= n == 0;
    const float f = a.Range(0.0f, 1.0f);
    // The result is thrown away, but the draw keeps b level with a. Without it the next integer
    // comparison would use different points of the sequence.
    b.Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    // A draw above 0.9999 has a chance of about 1 in 10000, so 20000 rounds give about two. The
    // fixed seed makes the outcome the same on each run.
    saw_max_float |= f > 0.9999f;
  }
  EXPECT_TRUE(saw_min);
  EXPECT_TRUE(saw_max_float);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed integer range returns the first argument instead of failing.
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_EQ(a.Range(-2, -1), -2);
  Random c(43);
  EXPECT_NE(Random(42).NextU32(), c.NextU32());
}

// The constructor argument is the seed. Draws alternate between two live runtimes, so a generator
// shared by both would give different numbers.
TEST(RandomTest, TheRuntimeSourceIsSeedable) {
  TestRuntime one(7), two(7);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(one->random().Range(0, 1000), two->random().Range(0, 1000));
  }
}

// The static calls carry no runtime argument and act on the current one, so a TestRuntime must be
// alive around them. Missing keys read as 0 or an empty string.
TEST(SavedSettingsTest, FacadeReadsTheCurrentRuntimesStore) {
  TestRuntime rt;
  EXPECT_EQ(SavedSettings::GetInt("missing"), 0);
  EXPECT_EQ(SavedSettings::GetString("missing"), "");
  SavedSettings::SetInt("mod", 3);
  EXPECT_EQ(rt.settings().GetInt("mod"), 3);
  EXPECT_TRUE(SavedSettings::HasKey("mod"));
  SavedSettings::DeleteKey("mod");
  EXPECT_FALSE(SavedSettings::HasKey("mod"));
}

}  // namespace
}  // namespace eng::test
