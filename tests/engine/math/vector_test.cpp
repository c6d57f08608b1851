/*
 * Covers the two, three and four component vectors: axis convention, tolerant equality,
 * normalizing, angles, projection, stepping, arcs, basis building and damping. Vector equality
 * accepts tiny differences, so the equality checks used throughout are approximate, and the
 * tolerance helper serves where more slack is needed. The damping loops carry velocity from one
 * call to the next, while the other movement checks look at a single step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "tests/engine/math/near.h"

namespace eng {
namespace {

using testing_near::Near;

TEST(Vector3Test, AxesAreLeftHanded) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
  EXPECT_EQ(-Vector3::Left(), Vector3::Right());
}

TEST(Vector3Test, EqualityIsApproximate) {
  // A gap of about 1e-6 counts as equal and one of 1e-4 does not.
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
  EXPECT_EQ(Vector2(1, 2), Vector2(1.000001f, 2));
  EXPECT_NE(Vector2(1, 2), Vector2(1.0001f, 2));
}

TEST(Vector3Test, NormalizedOfTinyVectorIsZero) {
  // Below a small length the direction is treated as noise and the result is zero. The cutoff lies
  // between 1e-6 and the 2e-5 used further down, which still becomes a full unit vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f));
  Vector3 v(2e-5f, 0, 0);
  v.Normalize();
  EXPECT_EQ(v, Vector3::Right());
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
}

TEST(Vector3Test, OperatorsAndIndexing) {
  Vector3 v(1, 2, 3);
  v += Vector3(1, 1, 1);
  v *= 2.0f;
  EXPECT_EQ(v, Vector3(4, 6, 8));
  EXPECT_EQ(v / 2.0f, Vector3(2, 3, 4));
  EXPECT_EQ(v * Vector3(0.5f, 1, 2), Vector3(2, 6, 16));
  v[1] = -1.0f;
  EXPECT_EQ(v[0], 4.0f);
  EXPECT_EQ(v.y, -1.0f);
  EXPECT_EQ(v[2], 8.0f);
}

TEST(Vector3Test, AngleAndSignedAngle) {
  EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f, 1e-4f);
  // For such a small angle the dot product is within a few float steps of 1, so an arc cosine of
  // it would miss this tolerance.
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1e-3f, 0)), 0.0572958f, 1e-5f);
  // A zero vector has no direction, and its angle is defined as 0 rather than NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
  // Turning +Z towards +X is positive about +Y (clockwise seen from above).
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f,
              1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f,
              1e-4f);
  // In two dimensions the counterclockwise turn, from +X to +Y, is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, 1)), 90.0f, 1e-4f);
}

TEST(Vector3Test, ProjectReflectClamp) {
  // The vector projected onto need not have unit length: its length of 2 cancels out. A zero one,
  // below, would divide by zero and gives zero instead.
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::Up()), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
  // The length is 5, so a limit of 2.5 halves each component; a vector within the limit stays as
  // it is.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 4), 2.5f), Vector3(0, 1.5f, 2.0f));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 4), 10), Vector3(0, 3, 4));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::Up()), Vector2(1, 1));
  EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
}

TEST(Vector3Test, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // The step of 3 is longer than the gap of 1, so the result is the target itself.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(0, 4), 1), Vector2(0, 1));
}

TEST(Vector3Test, SlerpKeepsArcAndLerpsLength) {
  const Vector3 mid = Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
  // The length is interpolated apart from the direction, (2 + 4) / 2 = 3. A straight line between
  // the ends would pass through (1, 0, 2), with a length of about 2.24.
  EXPECT_NEAR(mid.Magnitude(), 3.0f, 1e-5f);
  EXPECT_TRUE(Near(mid.Normalized(), Vector3(1, 0, 1).Normalized(), 1e-5f));
  EXPECT_EQ(Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 2.0f), Vector3(0, 0, 4));
  // Opposite vectors still go round an arc.
  const Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
  // A straight line would pass through zero here; the arc keeps unit length and is perpendicular
  // halfway.
  EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-5f);
}

TEST(Vector3Test, RotateTowardsLimitsAngleAndLength) {
  const Vector3 r =
      Vector3::RotateTowards(Vector3(1, 0, 0), Vector3(0, 0, 3), 30.0f * Mathf::kDeg2Rad, 0.5f);
  // Angle and length have separate limits: the turn stops at 30 of 90 degrees, and the length
  // grows by 0.5 from 1 towards 3.
  EXPECT_NEAR(r.Magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(r, Vector3::Right()), 30.0f, 1e-3f);
  EXPECT_NEAR(r.y, 0.0f, 1e-6f);
  // The angle limit is in radians, so 10 covers any turn and both parts reach the target.
  const Vector3 done = Vector3::RotateTowards(Vector3(1, 0, 0), Vector3(0, 0, 3), 10.0f, 10.0f);
  EXPECT_EQ(done, Vector3(0, 0, 3));
  const Vector3 opposite = Vector3::RotateTowards(Vector3::Right(), Vector3::Left(), 0.1f, 0);
  // Opposite vectors leave the plane of the turn open, so only the size of the turn is checked,
  // not its direction.
  EXPECT_NEAR(Vector3::Angle(opposite, Vector3::Right()), 0.1f * Mathf::kRad2Deg, 1e-3f);
}

TEST(Vector3Test, OrthoNormalizeBuildsABasis) {
  Vector3 n(0, 2, 0);
  Vector3 t(1, 1, 0);
  Vector3 b(5, 5, 5);
  // The order of the arguments sets the priority. The first is only normalized, the second loses
  // its part along the first, so (1, 1, 0) becomes (1, 0, 0), and the third loses both, so (5, 5,
  // 5) becomes (0, 0, 1).
  Vector3::OrthoNormalize(n, t, b);
  EXPECT_EQ(n, Vector3::Up());
  EXPECT_EQ(t, Vector3::Right());
  EXPECT_EQ(b, Vector3::Forward());
  Vector3 n2(0, 0, 1);
  Vector3 t2(0, 0, 5);  // parallel: any orthogonal tangent will do
  Vector3::OrthoNormalize(n2, t2);
  EXPECT_NEAR(t2.Magnitude(), 1.0f, 1e-6f);
  EXPECT_NEAR(Vector3::Dot(n2, t2), 0.0f, 1e-6f);
}

TEST(Vector3Test, SmoothDampReachesTargetWithoutOvershoot) {
  const Vector3 target(4, -2, 7);
  Vector3 value(-1, 3, 0);
  Vector3 velocity;
  // This direction is fixed at the start. The remaining way measured along it would turn negative
  // once the value passed the target.
  const Vector3 dir = (target - value).Normalized();
  for (int i = 0; i < 600; ++i) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, 1.0f / 60.0f);
    ASSERT_GE(Vector3::Dot(target - value, dir), -1e-5f) << "frame " << i;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
  Vector2 v2;
  Vector2 vel2;
  // This overload takes a speed limit before the time step. At 5 units per second, the distance of
  // about 4.24 fits easily into the 12 seconds simulated.
  for (int i = 0; i < 600; ++i) v2 = Vector2::SmoothDamp(v2, Vector2(3, 3), vel2, 0.2f, 5, 0.02f);
  EXPECT_TRUE(Near(v2, Vector2(3, 3), 1e-3f));
}

TEST(Vector4Test, BasicOperators) {
  const Vector4 a(1, 2, 3, 4);
  EXPECT_EQ(Vector4::Dot(a, Vector4(1, 1, 1, 1)), 10.0f);
  EXPECT_EQ(a * 2.0f - a, a);
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 4), a);
  EXPECT_EQ(a[3], 4.0f);
}

}  // namespace
}  // namespace eng
