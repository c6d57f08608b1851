/*
 * Tests quaternion rotations: Euler angles in and out, axis and angle, look and from-to
 * construction, interpolation and equality. Products apply the right operand first, and the Euler
 * order is built from single-axis turns on that basis. Since q and -q turn everything alike, and
 * different Euler triples can give one rotation, most checks compare the effect on vectors rather
 * than raw numbers. Random tests use fixed seeds and concentrate on inputs where rounding errors
 * dominate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/math/quaternion.h"
#include "tests/engine/math/near.h"

namespace eng {
namespace {

using testing_near::Near;
using testing_near::SameRotation;

// General tolerance for rotated vectors; tests that guard precision pass a tighter one of their
// own.
constexpr float kTol = 1e-4f;

TEST(QuaternionTest, SingleAxisTurnsFollowTheLeftHandRule) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right(), kTol));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down(), kTol));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up(), kTol));
  EXPECT_TRUE(
      Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right(), kTol));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 60, 45}, {-20, 170, 10}, {80, -35, 120}, {90, 45, 30}};
  for (const Vector3& e : angles) {
    // The rightmost factor acts first, so this reads as roll about z, then pitch about x, then yaw
    // about y.
    const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected, kTol)) << e;
    // Point form of the same order: roll, then pitch, then yaw.
    const Vector3 p(0.3f, -0.7f, 0.2f);
    const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                             (Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              (Quaternion::AngleAxis(e.z, Vector3::Forward()) * p));
    EXPECT_TRUE(Near(Quaternion::Euler(e) * p, stepwise, kTol)) << e;
  }
}

// Runs the round trip once per pitch, so a failure names the pitch that caused it.
class EulerRoundTripTest : public ::testing::TestWithParam<float> {};

// Pitch values on and around the gimbal edges, plus ordinary ones.
INSTANTIATE_TEST_SUITE_P(Pitches, EulerRoundTripTest,
                         ::testing::Values(0.0f, 30.0f, -45.0f, 60.0f, 89.0f, 89.9f, 89.99f,
                                           89.999f, 90.0f, 90.001f, 90.1f, -89.0f, -89.99f,
                                           -89.999f, -90.0f, -90.001f, 135.0f, 180.0f, 270.0f,
                                           -270.0f, 450.0f));

TEST_P(EulerRoundTripTest, EulerAnglesRebuildsTheRotation) {
  const float x = GetParam();
  // Every pair of these values is tried, giving 8 * 8 = 64 rotations per pitch, including turns
  // beyond half a circle and negative ones.
  const float yz[] = {0.0f, 15.0f, -40.0f, 90.0f, 179.0f, 180.0f, 250.0f, -359.0f};
  for (float y : yz) {
    for (float z : yz) {
      const Quaternion q = Quaternion::Euler(x, y, z);
      const Vector3 e = q.EulerAngles();
      // The angles must come back in the half-open range, so a tiny negative angle may not round
      // to 360 itself.
      for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
      }
      // The angles can differ from the input and still be right: a pitch of 135 is the same
      // rotation as a pitch of 45 with yaw and roll each turned by 180. Only the rebuilt rotation
      // is compared.
      EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f))
          << "input " << Vector3(x, y, z) << " gave " << e;
    }
  }
}

TEST(QuaternionTest, EulerAnglesReturnsInputsAwayFromGimbal) {
  const Vector3 e = Quaternion::Euler(-30, 200, 10).EulerAngles();
  EXPECT_NEAR(e.x, 330.0f, 1e-3f);
  EXPECT_NEAR(e.y, 200.0f, 1e-3f);
  EXPECT_NEAR(e.z, 10.0f, 1e-3f);
}

TEST(QuaternionTest, EulerAnglesAtGimbalPutsTurnInY) {
  // At a pitch of 90, yaw and roll turn about the same line, so only their difference counts. The
  // roll is reported as 0 and the yaw as 70 - 30 = 40; at -90 the sum counts instead, 70 + 30 =
  // 100.
  const Vector3 up = Quaternion::Euler(90, 70, 30).EulerAngles();
  EXPECT_NEAR(up.x, 90.0f, 1e-3f);
  EXPECT_NEAR(up.y, 40.0f, 1e-3f);  // y - z
  EXPECT_NEAR(up.z, 0.0f, 1e-3f);
  const Vector3 down = Quaternion::Euler(-90, 70, 30).EulerAngles();
  EXPECT_NEAR(down.x, 270.0f, 1e-3f);
  EXPECT_NEAR(down.y, 100.0f, 1e-3f);  // y + z
  EXPECT_NEAR(down.z, 0.0f, 1e-3f);
}

TEST(QuaternionTest, EulerAnglesOfArbitraryRotations) {
  std::mt19937 rng(1234);
  std::normal_distribution<float> n(0.0f, 1.0f);
  for (int i = 0; i < 500; ++i) {
    // Four normally distributed components, once normalized, spread the rotations evenly over all
    // directions.
    const Quaternion q = Quaternion::Normalize({n(rng), n(rng), n(rng), n(rng)});
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 2e-5f)) << q;
    Quaternion set;
    set.SetEulerAngles(q.EulerAngles());
    EXPECT_TRUE(SameRotation(set, q, 2e-5f));
  }
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
  // The axis has length 3; it is normalized on the way in and comes back with unit length.
  const Quaternion q = Quaternion::AngleAxis(75, Vector3(1, 2, -2));
  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 75.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(1, 2, -2).Normalized(), 1e-5f));
  // A zero turn has no axis of its own, so a fixed one is returned and callers still get a unit
  // vector.
  Quaternion::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::Right());
  EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpInPlane) {
  const Vector3 forward(1, 1, 1);
  const Quaternion q = Quaternion::LookRotation(forward);
  EXPECT_TRUE(Near(q * Vector3::Forward(), forward.Normalized(), kTol));
  // With world up as the hint, the right axis stays horizontal, which together with the upward
  // check below rules out a tilted or upside-down result.
  EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, kTol);  // no roll
  EXPECT_GT((q * Vector3::Up()).y, 0.0f);
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0), kTol));
  const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
  EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Right(), kTol));
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // An up hint parallel to the view direction leaves the roll open, so only the forward axis is
  // checked.
  const Quaternion straight_up = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
  EXPECT_TRUE(Near(straight_up * Vector3::Forward(), Vector3::Up(), kTol));
}

TEST(QuaternionTest, FromToRotationTurnsFromOntoTo) {
  // The lengths differ on purpose, as only directions matter. Exactly opposite pairs have a zero
  // cross product, and the last pair is just short of opposite.
  const std::pair<Vector3, Vector3> cases[] = {
      {{1, 0, 0}, {0, 1, 0}},    {{0, 0, 2}, {0, 0, 5}},      {{1, 2, 3}, {-3, 0.5f, 2}},
      {{1, 0, 0}, {-1, 0, 0}},   {{0, 1, 0}, {0, -3, 0}},     {{0, 0, 1}, {0, 0, -1}},
      {{1, 1, 1}, {-1, -1, -1}}, {{1, 0, 0}, {-1, 1e-4f, 0}},
  };
  for (const auto& [from, to] : cases) {
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-4f)) << from << " -> " << to;
    // Many rotations take one vector onto another; a turn no larger than the angle between them
    // shows that no extra twist was added.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(from, to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

// Nearly opposite or parallel inputs, where the cross product is mostly rounding noise.
TEST(QuaternionTest, FromToAndLookRotationStayExactNearDegenerateInputs) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int i = 0; i < 2000; ++i) {
    const Vector3 a(u(rng), u(rng), u(rng));
    if (a.Magnitude() < 0.1f) continue;
    // Even rounds aim almost opposite to the first vector and odd rounds almost along it. The
    // jitter runs from 1 down to 1e-8 in nine steps, and as nine is odd, each size meets both
    // signs.
    const float sign = i % 2 == 0 ? -1.0f : 1.0f;
    const Vector3 jitter = Vector3(u(rng), u(rng), u(rng)) * std::pow(10.0f, -float(i % 9));
    const Vector3 b = a * sign + jitter;
    const Quaternion q = Quaternion::FromToRotation(a, b);
    ASSERT_TRUE(Near(q * a.Normalized(), b.Normalized(), 1e-5f)) << a << " -> " << b;
    // The nearly parallel vector now serves as the up hint, the hard case for building a look
    // rotation.
    const Quaternion look = Quaternion::LookRotation(a, b);
    ASSERT_NEAR(Quaternion::Dot(look, look), 1.0f, 1e-5f);
    ASSERT_TRUE(Near(look * Vector3::Forward(), a.Normalized(), 1e-5f)) << a << " up " << b;
  }
}

TEST(QuaternionTest, SlerpEndpointsAndMidpoint) {
  // The ends are 100 degrees apart about y, so t = 0.25 gives 10 + 25 = 35 and t = 1.5 gives 10 +
  // 150 = 160.
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 110, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 1), b);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0), kTol));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 35, 0), kTol));
  EXPECT_EQ(Quaternion::Slerp(a, b, 3), b);  // clamped
  EXPECT_TRUE(
      SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 160, 0), kTol));
  // Takes the short way even when the quaternions lie in opposite hemispheres.
  const Quaternion neg_b(-b.x, -b.y, -b.z, -b.w);
  // Negating every component keeps the rotation but makes the dot product with the start negative.
  // Without a sign flip the path would take the 260 degree way round.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, neg_b, 0.5f), Quaternion::Euler(0, 60, 0), kTol));
  // At the midpoint, normalized linear interpolation agrees with the spherical form by symmetry;
  // at other values of t it would drift from it.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, neg_b, 0.5f), Quaternion::Euler(0, 60, 0), kTol));
  // Nearly equal rotations.
  const Quaternion c = Quaternion::Euler(0, 10.01f, 0);
  // For ends 0.01 degrees apart, the sine that spherical interpolation divides by is almost 0, so
  // precision is at risk.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 10.005f, 0), kTol));
}

TEST(QuaternionTest, AngleInverseRotateTowards) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  // The extra turn is applied after a, so the angle between the two is exactly that turn, 50
  // degrees, whatever a is.
  const Quaternion b = Quaternion::AngleAxis(50, Vector3(0, 1, 1)) * a;
  EXPECT_NEAR(Quaternion::Angle(a, b), 50.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(a) * a, Quaternion::Identity(), 1e-5f));
  const Quaternion step = Quaternion::RotateTowards(a, b, 20);
  EXPECT_NEAR(Quaternion::Angle(a, step), 20.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(step, b), 30.0f, 1e-2f);
  // The limit of 90 exceeds the 50 degrees left, so the target is returned without overshoot.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 90), b);
}

TEST(QuaternionTest, EqualityUsesDot) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Equality tolerates a turn of 0.01 degrees but not one of 1 degree, so an equality check here
  // is not a bitwise one.
  EXPECT_EQ(q, Quaternion::Euler(10, 20, 30.01f));
  EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
  // A zero quaternion has no direction to normalize, and identity stands in for it.
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
  EXPECT_EQ(Quaternion(0, 0, 0, 2).Normalized(), Quaternion::Identity());
  Quaternion m;
  m[2] = 1.0f;
  m[3] = 0.0f;
  EXPECT_EQ(m.z, 1.0f);
}

}  // namespace
}  // namespace eng
