/*
 * Pins down the scalar helpers: angle differences, interpolation, stepping, damping, wrapping,
 * rounding and tolerant comparison. Most tests run a table of inputs with results worked out by
 * hand, chosen at wrap points, ties and limits. The damping tests are simulations instead: they
 * feed the value and the velocity of one call into the next and check the motion on the way as
 * well as the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

struct AngleCase {
  float a;
  float b;
  float expected;
};

TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
  // Results lie above -180 and up to 180, so a half turn is +180 from either side. For example, 0
  // to 270 is 270 - 360 = -90, and 0 to 540 is 180.
  const AngleCase cases[] = {
      {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {-170, 170, -20}, {0, 180, 180},
      {0, -180, 180}, {720, 30, 30}, {45, 45, 0},   {0, 540, 180},  {-1080, 1, 1},
  };
  for (const AngleCase& c : cases) {
    const float d = Mathf::DeltaAngle(c.a, c.b);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.a << " -> " << c.b;
    EXPECT_GT(d, -180.0f - 1e-4f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(MathfTest, LerpAngleWrapsTheShortWay) {
  // The result is not wrapped back into one turn: the difference is +20, so halfway is 350 + 10 =
  // 360 rather than 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(-170, 170, 0.25f), -175.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, -1.0f), 0.0f, 1e-4f);
}

TEST(MathfTest, LerpClampsAndUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
  // Equal ends would divide by zero; the result is 0 by rule.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 10, 3), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  // The step of 30 exceeds the gap of 20, so the target comes back as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

struct DampCase {
  float start;
  float target;
  float max_speed;
};

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  // An infinite limit leaves the speed free. The third case needs at least 100 / 20 = 5 seconds,
  // well within the 20 seconds simulated below.
  const DampCase cases[] = {
      {0, 10, Mathf::kInfinity}, {10, -5, Mathf::kInfinity}, {0, 100, 20}, {-3, -3.5f, 1}};
  for (const DampCase& c : cases) {
    float value = c.start;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    float previous_gap = std::fabs(c.target - c.start);
    for (int frame = 0; frame < 60 * 20; ++frame) {
      const float before = value;
      value = Mathf::SmoothDamp(value, c.target, velocity, 0.3f, c.max_speed, dt);
      const float gap = std::fabs(c.target - value);
      // The gap may never grow beyond rounding slack, and an assertion that stops the test avoids
      // a failure message for every later frame.
      ASSERT_LE(gap, previous_gap + 1e-5f) << "frame " << frame;
      // Never crosses the target.
      ASSERT_GE((c.target - value) * (c.target - c.start), 0.0f) << "frame " << frame;
      // The limit applies to the distance covered per frame, for example 20 / 60 = 0.333, with 1%
      // slack for rounding.
      if (c.max_speed != Mathf::kInfinity) {
        ASSERT_LE(std::fabs(value - before), c.max_speed * dt * 1.01f);
      }
      previous_gap = gap;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
  }
}

TEST(MathfTest, SmoothDampIgnoresNonPositiveDeltaTime) {
  float velocity = 2.0f;
  // The shorter call takes the time step last. A zero step must return the current value and keep
  // the velocity, so a paused frame does not lose the motion.
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.2f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(velocity, 2.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.2f, 10.0f, -1.0f), 1.0f);
}

TEST(MathfTest, SmoothDampAngleTakesShortWay) {
  float value = 350.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 600; ++i) value = Mathf::SmoothDampAngle(value, 10, velocity, 0.2f, 0.02f);
  // The value settles near 370, not 10, so it is compared as an angle difference.
  EXPECT_NEAR(Mathf::DeltaAngle(value, 10), 0.0f, 1e-2f);
  EXPECT_GT(value, 355.0f);  // went up through 360, not down through 180
}

struct WrapCase {
  float t;
  float length;
  float repeat;
  float ping_pong;
};

TEST(MathfTest, RepeatAndPingPongHandleNegatives) {
  // Repeat has a period of one length and ping-pong of two. With length 2, a t of 2.5 repeats to
  // 0.5 but has turned back to 4 - 2.5 = 1.5 in ping-pong.
  const WrapCase cases[] = {
      {0.5f, 2, 0.5f, 0.5f},  {2.5f, 2, 0.5f, 1.5f},  {3.0f, 2, 1.0f, 1.0f}, {-0.5f, 2, 1.5f, 0.5f},
      {-2.5f, 2, 1.5f, 1.5f}, {-4.0f, 2, 0.0f, 0.0f}, {4.0f, 2, 0.0f, 0.0f}, {-1.0f, 3, 2.0f, 1.0f},
  };
  for (const WrapCase& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.ping_pong, 1e-5f) << c.t;
  }
}

TEST(MathfTest, RoundGoesHalfToEven) {
  // The last input is the float just below 0.5. Adding 0.5 to it gives exactly 1 in float
  // arithmetic, so rounding by add-and-floor would fail here.
  const float inputs[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 2.4f, 2.6f, 0.49999997f};
  const float expected[] = {0, 2, 2, -0.0f, -2, -2, 2, 3, 0};
  for (size_t i = 0; i < std::size(inputs); ++i) {
    EXPECT_EQ(Mathf::Round(inputs[i]), expected[i]) << inputs[i];
    EXPECT_EQ(Mathf::RoundToInt(inputs[i]), static_cast<int>(expected[i])) << inputs[i];
  }
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  // A value too large for int saturates and NaN becomes 0; a plain cast of either would be
  // undefined behaviour.
  EXPECT_EQ(Mathf::FloorToInt(1e20f), 2147483647);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(MathfTest, SignClampApproximately) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  // Mixed int and float arguments resolve to the float overload.
  EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
  EXPECT_EQ(Mathf::Min(1, 0.5f), 0.5f);
  EXPECT_EQ(Mathf::Max(2.5, 3), 3.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-6f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
  // The tolerance grows with the magnitude: near 1e6 a gap of 0.5 passes and 2 fails, while near
  // zero even 1e-4 is too much.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
}

}  // namespace
}  // namespace eng
