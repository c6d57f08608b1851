// The ring pickers: where n items lie on the arc or the circle, how large they are, what the
// ammunition caption says, and which touch selects an item (the arc and the object ring on the
// finger's landing, the weapon ring on its release).
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_objects.h"
#include "gui/gui_weapon.h"
#include "gui/gui_weapon_new.h"
#include "gui/radial_items.h"
#include "gui/radial_picker.h"
#include "tests/fakes/fake_world.h"
#include "tests/gui/gui_fixture.h"

namespace gui_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Degrees(float radians) {
  return radians * 180 / kPi;
}

TEST(RadialLayoutTest, TheArcSpreadsItsItemsOverHalfATurnFromItsStartInRadians) {
  struct Case {
    int i, n;
    float start, diff, degrees;
  };
  const Case cases[] = {
      {1, 4, 0, 2, 45},   {3, 4, 0, 2, 135},  {1, 3, 0, 2, 60}, {1, 4, 0, 1, 90},
      {0, 4, 0, 2, 0},    {2, 4, kPi, 2, 270}, {1, 2, 0, 2, 90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Degrees(radial::ArcAngle(c.i, c.n, c.start, c.diff)), c.degrees, 1e-3)
        << c.i << " of " << c.n;
  }
  // The scene's 180 is 180 radians, not a half turn.
  EXPECT_NEAR(radial::ArcAngle(0, 4, 180, 2), 180, 1e-4);
  EXPECT_NEAR(Degrees(radial::CircleAngle(3, 4)), 270, 1e-3);
}

TEST(RadialLayoutTest, ItemSizesFollowTheCountOnTheArcAndTheRings) {
  const float u = 666;
  const radial::Ring one = radial::ArcRing(1, 0.1f, 0.2f, u, 720);
  EXPECT_NEAR(one.size, 6.66f, 1e-3);
  EXPECT_NEAR(one.radius, one.size * 0.2f, 1e-4);
  // Four on the arc: 720 / (2 sin 45°) / (0.2 × 16 + 4).
  EXPECT_NEAR(radial::ArcRing(4, 1, 0.2f, u, 720).size, 720 / std::sqrt(2.0f) / 7.2f, 1e-2);
  const radial::Ring nine = radial::CircleRing(9, 0.1f, 0.2f, u);
  EXPECT_NEAR(nine.size, 66.6f * 8.5f / 9, 1e-2);
  EXPECT_NEAR(radial::CircleRing(8, 0.1f, 0.2f, u).size, 66.6f, 1e-3);
  for (int n : {2, 3}) {
    const radial::Ring r = radial::CircleRing(n, 0.1f, 0.2f, u);
    EXPECT_NEAR(r.radius, r.size * static_cast<float>(n) * 0.2f * 1.5f, 1e-3) << n;
  }
  EXPECT_NEAR(radial::CircleRing(4, 0.1f, 0.2f, u).radius, 66.6f * 4 * 0.2f, 1e-3);
}

TEST(RadialLayoutTest, AngleZeroLiesBelowTheCentreAndAQuarterTurnToItsRight) {
  const eng::Vector2 below = radial::Corner({100, 100}, 0, 50, 20);
  EXPECT_NEAR(below.x, 90, 1e-4);
  EXPECT_NEAR(below.y, 140, 1e-4);
  const eng::Vector2 right = radial::Corner({100, 100}, kPi / 2, 50, 20);
  EXPECT_NEAR(right.x, 140, 1e-4);
  EXPECT_NEAR(right.y, 90, 1e-4);
}

TEST(RadialLayoutTest, TheArcHidesTheRoundsOfAWeaponWithMoreThan999) {
  ClassWeapon knife;
  knife.bullets = 1000;
  knife.clips = 2;
  EXPECT_EQ(radial::AmmoText(knife, true), "");
  EXPECT_EQ(radial::AmmoText(knife, false), "1000/2");
  knife.bullets = 999;
  EXPECT_EQ(radial::AmmoText(knife, true), "999/2");
}

// Four weapons on an arc around the screen centre, starting straight below it: item 2 lies a
// quarter turn to the right, its press area 70.7 px square around (696.6, 360).
class PickerTouchTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    windows_ = rt_.CreateWith<FakeWindows>("Windows");
  }
  template <class T>
  T* Picker() {
    T* p = Make<T>({0.5f, 0.5f});
    p->script_windows = windows_;
    p->gui_style_text = eng::GUIStyle();
    return p;
  }
  void Land(float x, float y) {
    Script().At(0).TouchDown(0, At(x, y));
    Step();
  }
  void Lift(float x, float y) {
    Script().At(0).TouchUp(0, At(x, y));
    Step(2);
  }
  FakeWindows* windows_ = nullptr;
};

TEST_F(PickerTouchTest, AFingerLandingOnAWeaponOfTheArcSelectsItBeforeItLifts) {
  auto* arc = Picker<gui_weapon_new>();
  arc->weapon.resize(4);
  arc->start_angle = 0;
  arc->slot_size = 1;
  Step();
  Land(696, 360);
  EXPECT_TRUE(arc->selected);
  EXPECT_EQ(arc->select_num, 2);
  arc->selected = false;
  // The press area's report at the release chooses it again; between the items nothing is.
  Lift(696, 360);
  EXPECT_TRUE(arc->selected);
  arc->selected = false;
  Land(640, 300);
  EXPECT_FALSE(arc->selected);
}

TEST_F(PickerTouchTest, TheObjectRingSelectsOnLandingAndTheWeaponRingOnRelease) {
  auto* objects = Picker<gui_objects>();
  objects->objects = {0, 0, 0, 0};
  Step();
  // Item 1 of four lies a quarter turn right: 66.6 px slots 53.3 px from the centre.
  Land(693, 360);
  EXPECT_TRUE(objects->selected);
  EXPECT_EQ(objects->select_num, 1);
  Lift(693, 360);
  objects->object().SetActive(false);

  auto* ring = Picker<gui_weapon>();
  ring->weapon.resize(4);
  Step();
  Land(693, 360);
  EXPECT_FALSE(ring->selected);
  Lift(693, 360);
  EXPECT_TRUE(ring->selected);
  EXPECT_EQ(ring->select_num, 1);
}

TEST_F(PickerTouchTest, WithoutTheWindowManagerOrPastTheListNothingIsChosen) {
  auto* arc = Picker<gui_weapon_new>();
  arc->weapon.resize(4);
  arc->start_angle = 0;
  arc->slot_size = 1;
  arc->script_windows = nullptr;
  Step();
  Land(696, 360);
  EXPECT_FALSE(arc->selected);
  Lift(696, 360);
  arc->script_windows = windows_;
  arc->select_num = 9;
  Step();
  EXPECT_EQ(arc->select_num, 3);
}

}  // namespace
}  // namespace gui_test
