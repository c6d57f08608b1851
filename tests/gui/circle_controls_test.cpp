// The fire button, the stick and the move handle, played with scripted touches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/canvas.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_move_button.h"
#include "gui/in_joystick.h"
#include "tests/gui/gui_fixture.h"

namespace gui_test {
namespace {

// 1280 x 720: the circle scale is 2000 div 10 = 200 px.
constexpr float kScale = 200;
// 0.8 x 1280 = 1024 and 0.7 x 720 = 504, in pixels with y growing downwards.
const eng::Vector2 kFire{1024, 504};  // (0.8, 0.7)

// The tests script touches by frame number, counted from the next step, and then read the button's
// state between steps.
class FireButtonTest : public GuiFixture {
 protected:
  // A fire button that takes touches: its first readiness check has run.
  gui_button_fire* ReadyButton(float radius_min = 0.3f, float radius_max = 1) {
    auto* fire = Make<gui_button_fire>({0.8f, 0.7f});
    fire->radius_min = radius_min;
    fire->radius_max = radius_max;
    // 20 frames take the button past its readiness check at 0.3 s. The radii are set before them,
    // so the button's updates already see them.
    Step(20);
    EXPECT_TRUE(fire->can_pressed);
    return fire;
  }
};

TEST_F(FireButtonTest, AShortPressNeverFreesTheViewALongerOneDoesAfterAFifthOfASecond) {
  gui_button_fire* fire = ReadyButton();
  EXPECT_TRUE(fire->can_rotate);  // released
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(kFire.x, kFire.y));
  s.At(7).TouchUp(0, At(kFire.x, kFire.y));  // 0.15 s
  // Frames 0 to 7 count as pressed, the lift frame included; the view is free again only on the
  // ninth step.
  for (int frame = 0; frame < 8; ++frame) {
    Step();
    EXPECT_TRUE(fire->pressed) << frame;
    EXPECT_FALSE(fire->can_rotate) << frame;
  }
  Step();
  EXPECT_TRUE(fire->can_rotate);
  Script().At(0).TouchDown(0, At(kFire.x, kFire.y));
  int freed = -1;
  // This finger is never lifted, so can_rotate can turn true only through the time held. The limit
  // of 13 frames ends the loop if it does not, and freed then stays -1 and fails the check.
  for (int frame = 0; frame < 13 && freed < 0; ++frame) {
    Step();
    if (fire->can_rotate) freed = frame;
  }
  EXPECT_GE(freed, 9);  // held time above 0.2 s
  EXPECT_LE(freed, 10);
}

TEST_F(FireButtonTest, AHoldingFingerKeepsFiringUpToOneAndAHalfTimesTheMaximumRadius) {
  gui_button_fire* fire = ReadyButton();
  // 1.5 x 1 x 200 = 300 px. The finger goes to 299 px, where the press holds, and then to 301 px,
  // where it ends without a lift.
  const float held = 1.5f * fire->radius_max * kScale;
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(kFire.x, kFire.y));
  s.At(1).TouchMove(0, At(kFire.x - held + 1, kFire.y));
  s.At(2).TouchMove(0, At(kFire.x - held - 1, kFire.y));
  Step(2);
  EXPECT_TRUE(fire->pressed);
  // The knob follows within the travel radius.
  EXPECT_NEAR(fire->joystick_position.x, -0.3f * kScale, 0.01f);
  Step();
  EXPECT_FALSE(fire->pressed);
}

TEST_F(FireButtonTest, LiftingInsideRaisesPressedEndForOneFrame) {
  gui_button_fire* fire = ReadyButton();
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(kFire.x, kFire.y));
  s.At(2).TouchUp(0, At(kFire.x, kFire.y));
  // Plays frames 0 and 1 only; the lift is scripted for frame 2, which the next step plays.
  // pressed_end must be up on that very frame and down on the one after.
  Step(2);
  EXPECT_FALSE(fire->pressed_end);
  Step();
  EXPECT_TRUE(fire->pressed_end);
  Step();
  EXPECT_FALSE(fire->pressed_end);
  EXPECT_FALSE(fire->pressed);
}

TEST_F(FireButtonTest, AMaximumAtOrBelowTheMinimumKeepsTheKnobStill) {
  gui_button_fire* fire = ReadyButton(0.5f, 0.2f);
  // The minimum wins: a maximum of 0.2 is raised to 0.5, which leaves the knob no room between the
  // two.
  EXPECT_FLOAT_EQ(fire->radius_max, 0.5f);
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(kFire.x, kFire.y));
  // 60 px is well within the 1.5 x 0.5 x 200 = 150 px that keep a press alive, so the button stays
  // pressed while the knob does not move.
  s.At(1).TouchMove(0, At(kFire.x - 60, kFire.y));
  Step(3);
  EXPECT_TRUE(fire->pressed);
  EXPECT_EQ(fire->joystick_position, eng::Vector2());
  EXPECT_EQ(fire->position2, fire->position1);
}

TEST_F(FireButtonTest, TouchesAreIgnoredUntilTheFirstReadinessCheck) {
  // Made without ReadyButton, so that the touch arrives before the readiness check has run.
  auto* fire = Make<gui_button_fire>({0.8f, 0.7f});
  fire->radius_min = 0.3f;
  Script().At(2).TouchDown(0, At(kFire.x, kFire.y));
  Step(10);
  EXPECT_FALSE(fire->pressed);
  // The finger has been down since frame 2 and no new touch is scripted: one already resting on
  // the button is taken up once the button is ready.
  Step(8);  // past 0.3 s
  EXPECT_TRUE(fire->pressed);
}

TEST_F(FireButtonTest, DoubleTapTurnsOnContinuousFireOnlyWhenQuickAndClose) {
  struct Case {
    const char* what;
    long second_at;  // frames after the first tap
    float apart;     // pixels
    bool fires;
  };
  // Each failing case changes one thing from the first: the delay grows from 5 to 13 frames, or
  // the gap from 10 to 0.3 x 200 = 60 px.
  const Case cases[] = {{"quick and close", 5, 10, true},
                        {"too late", 13, 10, false},
                        {"too far", 5, 0.3f * kScale, false}};
  for (const Case& c : cases) {
    // Set before the button is made, so that the new button comes up with double_pressed on.
    rt_.settings().SetInt("double_click", 1);
    gui_button_fire* fire = ReadyButton();
    ASSERT_TRUE(fire->double_pressed);
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(kFire.x, kFire.y));
    s.At(1).TouchUp(0, At(kFire.x, kFire.y));
    s.At(c.second_at).TouchDown(0, At(kFire.x + c.apart, kFire.y));
    // Runs up to two frames past the second touch, which stays down, so a true `pressed` here
    // means the fire goes on.
    Step(static_cast<int>(c.second_at) + 3);
    EXPECT_EQ(fire->pressed, c.fires) << c.what;
    EXPECT_TRUE(fire->can_rotate) << c.what;  // the view is never locked in this mode
    // Every case makes a new button at the same place, so the old one is switched off before the
    // next touches.
    fire->object().SetActive(false);
  }
}

class StickTest : public GuiFixture {
 protected:
  // A stick at (0.2, 0.7): travel 100 px, hit radius 200 px at rest.
  in_joystick* MakeStick(bool statical) {
    auto* stick = Make<in_joystick>({0.2f, 0.7f}, {0.9f, 0.9f});
    // The radii and the mode are set before the first step, so the stick's first update uses them.
    // With the 200 px scale, radius_min 0.5 is the travel of 100 px and radius_max 1 the hit
    // radius.
    stick->statical = statical;
    stick->radius_min = 0.5f;
    stick->radius_max = 1;
    Step();
    return stick;
  }
  // 0.2 x 1280 = 256 and 0.7 x 720 = 504.
  const eng::Vector2 centre_{256, 504};
};

TEST_F(StickTest, DirectionIsTheClampedOffsetOverTheTravelWithADeadZone) {
  struct Case {
    eng::Vector2 offset, direction;
  };
  // About 70.7 px on each axis, so the diagonal offset is exactly one travel of 100 px long.
  const float d = 100 / std::sqrt(2.0f);
  // An offset of 50 over 100 is 0.5, below the dead zone of 0.6, and gives nothing. 300 over 100
  // is 3 on both axes and is cut to 1 on each, so a diagonal direction can be longer than 1.
  const Case cases[] = {{{50, 0}, {0, 0}},
                        {{100, 0}, {1, 0}},
                        {{0, -100}, {0, -1}},
                        {{d, d}, {0.7071f, 0.7071f}},
                        {{300, 300}, {1, 1}}};
  for (const Case& c : cases) {
    const eng::Vector2 got = in_joystick::DirectionOf(c.offset, 100, 0.6f);
    EXPECT_NEAR(got.x, c.direction.x, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(got.y, c.direction.y, 1e-3f) << c.offset.x << "," << c.offset.y;
  }
  // A travel of zero must give no direction, not a division by zero.
  EXPECT_EQ(in_joystick::DirectionOf({10, 10}, 0, 0.6f), eng::Vector2());
}

TEST_F(StickTest, AFingerOnAStaticStickGivesItsDirectionAndTheKnobFollowsWithinTheTravel) {
  in_joystick* stick = MakeStick(true);
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(centre_.x, centre_.y));
  // The finger goes 150 px out, past the travel but inside the hit radius: the direction stops at
  // 1 and the knob at 100 px, while position1, the centre, stays where it was.
  s.At(1).TouchMove(0, At(centre_.x + 150, centre_.y));
  Step(2);
  EXPECT_TRUE(stick->pressed);
  EXPECT_EQ(stick->direction, eng::Vector2(1, 0));
  EXPECT_EQ(stick->GetDirection(), eng::Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(stick->position2.x, centre_.x + 100);
  EXPECT_EQ(stick->position1, centre_);
}

TEST_F(StickTest, AFloatingStickRecentresUnderTheFingerAndReturnsAfterRelease) {
  in_joystick* stick = MakeStick(false);
  // One pixel inside the 200 px hit radius, so the stick still takes the touch.
  const eng::Vector2 edge{centre_.x + 199, centre_.y};
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(edge.x, edge.y));
  s.At(2).TouchUp(0, At(edge.x, edge.y));
  Step();
  // The first frame's offset is measured from the old centre.
  EXPECT_EQ(stick->direction, eng::Vector2(1, 0));
  // By the second frame the centre has moved under the finger, so the same touch now has no offset
  // and no direction.
  Step();
  EXPECT_EQ(stick->position1, edge);
  EXPECT_EQ(stick->direction, eng::Vector2());
  Step(2);  // the lift frame still holds; the first frame after keeps the centre
  EXPECT_EQ(stick->position1, edge);
  EXPECT_FALSE(stick->pressed);
  Step(2);
  EXPECT_EQ(stick->position1, centre_);
}

TEST_F(StickTest, SilencedStickIsStillDrawnButReadsNoTouches) {
  in_joystick* stick = MakeStick(true);
  stick->tex_joystick = Picture("test/knob.png");
  stick->tex_joystick_back = Picture("test/base.png");
  eng::InputScript& s = Script();
  // Held for the whole test, so the direction can fall to zero only because the controls are
  // silenced.
  s.At(0).TouchDown(0, At(centre_.x + 150, centre_.y));
  Step();
  EXPECT_EQ(stick->direction, eng::Vector2(1, 0));
  sc_info::gui_disabled = true;
  Step();
  EXPECT_EQ(stick->direction, eng::Vector2());
  // One quad for the base and one for the knob.
  EXPECT_EQ(Drawn().quad_count(), 2u);
  // The picture is 0.9 x 200 = 180 px wide around the centre, so its left edge is at 256 - 90 =
  // 166.
  EXPECT_NEAR(Drawn().vertices()[0].position.x, centre_.x - 0.9f * kScale / 2, 0.01f);
}

TEST_F(StickTest, ATwinTakesTheDirectionAndLendsItsPlace) {
  in_joystick* twin = Make<in_joystick>({0.3f, 0.6f});
  twin->statical = true;
  in_joystick* stick = MakeStick(true);
  stick->double_joystick = twin;
  // The step after the link is set lets the stick take over the twin's place, which the next line
  // checks.
  Step();
  EXPECT_EQ(stick->transform().local_position(), eng::Vector3(0.3f, 0.6f, 0));
  EXPECT_TRUE(stick->statical);
  // The twin's place in pixels: 0.3 x 1280 and 0.6 x 720. A touch 150 px right of it counts as a
  // full push only if the stick now works from there.
  const eng::Vector2 moved{384, 432};
  Script().At(0).TouchDown(0, At(moved.x + 150, moved.y));
  Step(2);
  EXPECT_EQ(stick->direction, eng::Vector2(1, 0));
  EXPECT_EQ(twin->direction, eng::Vector2(1, 0));
}

using MoveHandleTest = GuiFixture;

TEST_F(MoveHandleTest, DraggingMovesACanvasControlByItsAnchorKeepingTheGrabOffset) {
  eng::Object* ob = rt_.CreateObject("Control");
  auto* element = ob->AddComponent<eng::RectTransform>();
  // Both anchors at one point put the control at the middle of the screen, 640 by 360, and
  // dragging must keep them equal.
  element->anchor_min = element->anchor_max = {0.5f, 0.5f};
  element->size_delta = {60, 60};
  ob->AddComponent<eng::UiImage>();
  auto* handle = ob->AddComponent<gui_move_button>();
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(650, 370));  // 10 px right of and below the centre
  // The last move ends at (750, 270). Less the 10 px grab offset on both axes, the control belongs
  // at (740, 260).
  for (int i = 1; i <= 10; ++i) s.At(i).TouchMove(0, At(650.0f + 10 * i, 370.0f - 10 * i));
  Step(11);
  EXPECT_TRUE(handle->pressed);
  EXPECT_NEAR(element->anchor_min.x * kW, 740, 0.01f);
  // Anchors count y from the bottom and touches from the top, hence the 1 - y.
  EXPECT_NEAR((1 - element->anchor_min.y) * kH, 260, 0.01f);
  EXPECT_EQ(element->anchor_max, element->anchor_min);
}

TEST_F(MoveHandleTest, AFingerThatSlidesOntoTheHandleDoesNotDrag) {
  auto* handle = Make<gui_move_button>({0.5f, 0.5f}, {0.1f, 0.1f});
  eng::InputScript& s = Script();
  // The touch begins outside the handle. Crossing its middle at (640, 360) and moving on must not
  // start a drag.
  s.At(0).TouchDown(0, At(100, 100));
  s.At(1).TouchMove(0, At(640, 360));
  s.At(2).TouchMove(0, At(700, 360));
  Step(3);
  EXPECT_FALSE(handle->pressed);
  EXPECT_EQ(handle->transform().local_position(), eng::Vector3(0.5f, 0.5f, 0));
  // A second finger starts on the handle, 5 px right of its middle, while the first is still down,
  // and this one must drag.
  Script().At(0).TouchDown(1, At(645, 360));
  // The last move is to (677, 396). Less the 5 px offset that is 672 / 1280 = 0.525 and 396 / 720
  // = 0.55.
  for (int i = 1; i <= 4; ++i) script_->At(i).TouchMove(1, At(645.0f + 8 * i, 360.0f + 9 * i));
  Step(5);
  EXPECT_NEAR(handle->transform().local_position().x, 0.525f, 1e-4f);
  EXPECT_NEAR(handle->transform().local_position().y, 0.55f, 1e-4f);
}

}  // namespace
}  // namespace gui_test
