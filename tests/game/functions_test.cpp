/*
 * Tables of inputs and expected results pin down the edge cases of angle wrapping, snapping and
 * zone tests. The GUI test differs: it works through the global eng::GUI state, so it sets that
 * state first and leaves the GUI enabled with a white tint at the end.
 */
#include "game_base/functions.h"

#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/math/vector3.h"

namespace {

using eng::Vector3;

struct AngleCase {
  float in;
  float out;
};

TEST(FunctionsTest, AngleSingle180TakesOneStepOfAtMost360) {
  // Beyond 180 a single turn is taken off or added: 190 - 360 = -170, while 600 - 360 stays at
  // 240. Exactly 180 and -180 are kept.
  const AngleCase cases[] = {{190, -170}, {-190, 170},  {540, 180}, {600, 240},  {720, 360},
                             {180, 180},  {-180, -180}, {0, 0},     {-540, -180}};
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(Functions::AngleSingle180(c.in), c.out) << c.in;
  }
  // Wrapped first, then stripped of its sign: -350 + 360 = 10.
  EXPECT_FLOAT_EQ(Functions::AngleSingle180Abs(-350), 10);
  EXPECT_FLOAT_EQ(Functions::AngleSingle180Abs(-170), 170);
  const Vector3 wrapped = Functions::Angle180Abs(Vector3(190, -350, 45));
  EXPECT_FLOAT_EQ(wrapped.x, 170);
  EXPECT_FLOAT_EQ(wrapped.y, 10);
  EXPECT_FLOAT_EQ(wrapped.z, 45);
}

struct SnapCase {
  float input;
  float step;
  float out;
};

TEST(FunctionsTest, SnapRoundsHalvesToTheEvenMultiple) {
  // 12.5 / 5 = 2.5 goes to 2 and gives 10; 17.5 / 5 = 3.5 goes to 4 and gives 20.
  const SnapCase cases[] = {
      {12.5f, 5, 10}, {17.5f, 5, 20}, {-12.5f, 5, -10}, {-17.5f, 5, -20}, {44, 90, 0},
      {46, 90, 90},   {-46, 90, -90}, {2.5f, 1, 2},     {3.5f, 1, 4},     {-0.5f, 1, 0},
      {-2.6f, 1, -3}, {0, 5, 0},      {135, 90, 180},   {-135, 90, -180}, {224, 90, 180},
  };
  for (const SnapCase& c : cases) {
    EXPECT_FLOAT_EQ(Functions::Snap(c.input, c.step), c.out) << c.input << " step " << c.step;
  }
}

TEST(FunctionsTest, ZoneEdgesAreNeitherInsideNorOutside) {
  const Vector3 centre(10, 0, -5);
  struct Case {
    Vector3 point;
    bool inside;
    bool outside;
  };
  // Half-sizes of 2 and 3 put the edges at x 8 and 12 and z -8 and -2. Height does not count, as
  // the point at y 100 shows.
  const Case cases[] = {
      {{10, 0, -5}, true, false},     {{12, 0, -5}, false, false},    {{8, 0, -5}, false, false},
      {{10, 0, -2}, false, false},    {{10, 0, -8}, false, false},    {{12, 0, -2}, false, false},
      {{12.01f, 0, -5}, false, true}, {{10, 0, -8.01f}, false, true}, {{10, 100, -5}, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Functions::HitArea(c.point, centre, 2, 3), c.inside) << c.point.x << "," << c.point.z;
    EXPECT_EQ(Functions::HitAreaOut(c.point, centre, 2, 3), c.outside)
        << c.point.x << "," << c.point.z;
  }
  EXPECT_FALSE(Functions::HitArea(centre, centre, 0, 3));
}

TEST(FunctionsTest, GuiEnabledCompensatesTheTintOnlyOnAChange) {
  eng::GUI::enabled = true;
  eng::GUI::color = eng::Color::White();
  Functions::GUIEnabled(true);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 1);
  Functions::GUIEnabled(false);
  EXPECT_FALSE(eng::GUI::enabled);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 2);
  // A repeated call must leave alpha at 2, or the compensation would build up.
  Functions::GUIEnabled(false);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 2);
  Functions::GUIEnabled(true);
  EXPECT_TRUE(eng::GUI::enabled);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 1);
  eng::GUI::color = eng::Color::White();
}

}  // namespace
