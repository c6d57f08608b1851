/*
 * Plays scripted touches, mouse, keys, text and wheel through the input system and checks what the
 * static Input calls report on each frame. A test queues events by frame number on the script,
 * steps the runtime, then reads Input. Down, up and phase values describe just the latest step, so
 * the number of steps before a check matters. The last argument of Step is the frame time, on
 * which touch delta times and axis smoothing depend.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    input_ = rt_->AddSubsystem(std::make_unique<InputSystem>());
    auto script = std::make_unique<InputScript>();
    // The input system takes ownership of the script; this plain pointer lets tests go on adding
    // events and is stale once a test sets another source.
    script_ = script.get();
    input_->SetSource(std::move(script));
  }
  test::TestRuntime rt_;
  InputSystem* input_ = nullptr;
  InputScript* script_ = nullptr;
};

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  script_->At(0).TouchDown(0, {100, 500});
  script_->At(1).TouchMove(0, {110, 490});
  script_->At(3).TouchUp(0, {110, 490});
  // Frame 2 has no event, so the finger is Stationary there. On frame 3 the lifted finger is still
  // listed, as Ended, and it is gone one step later.
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                 TouchPhase::Ended};
  for (int frame = 0; frame < 4; ++frame) {
    rt_.Step(1, 0.02f);
    ASSERT_EQ(Input::touch_count(), 1) << frame;
    EXPECT_EQ(Input::GetTouch(0).phase, expected[frame]) << frame;
    EXPECT_EQ(Input::GetTouch(0).finger_id, 0);
  }
  rt_.Step(1, 0.02f);
  EXPECT_EQ(Input::touch_count(), 0);
}

TEST_F(InputTest, TouchPositionIsYUpAndDeltaIsPerFrame) {
  script_->At(0).TouchDown(0, {100, 500});
  script_->At(2).TouchMove(0, {130, 540});
  rt_.Step(3, 0.02f);
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.position, Vector2(130, 540));
  // The finger moves from (100, 500) to (130, 540) on the last of the three frames, so the whole
  // distance falls into that frame's delta.
  EXPECT_EQ(t.delta_position, Vector2(30, 40));
  EXPECT_NEAR(t.delta_time, 0.04f, 1e-5f);  // two frames since the touch began
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsAndEnds) {
  // Both events fall on frame 0, but a touch shows one phase per frame, so the end is held over to
  // the next step. Without that, code that polls each frame would miss either the start or the
  // end.
  script_->At(0).TouchDown(0, {10, 10}).TouchUp(0, {10, 10});
  rt_.Step(1, 0.02f);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  rt_.Step(1, 0.02f);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, SecondFingerGetsTheNextIdAndCancelIsReported) {
  script_->At(0).TouchDown(0, {10, 10}).TouchDown(1, {50, 50});
  script_->At(1).TouchCancel(1, {50, 50});
  rt_.Step(2, 0.02f);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::GetTouch(1).finger_id, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(7).finger_id, 0);  // out of range: a default touch
}

TEST_F(InputTest, LeftMouseButtonActsAsATouch) {
  // The button alone makes touch 0, which follows the pointer while held and ends on release.
  script_->At(0).MouseMove({200, 300}).MouseDown(0);
  script_->At(1).MouseMove({220, 300});
  script_->At(2).MouseUp(0);
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
  EXPECT_EQ(Input::mouse_position(), Vector3(200, 300, 0));
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // A move of 20 pixels reads as 2.0, so the axis is a tenth of the pixel distance.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ACapturedMouseIsNoFingerButAPressBeforeTheCaptureStillLifts) {
  // lock_state is static and outlives the test, so it has to be set back to None at the end or
  // later tests would get no touches from the mouse.
  Cursor::lock_state = CursorLockMode::Locked;
  script_->At(0).MouseMove({200, 300}).MouseDown(0);
  script_->At(1).MouseMove({220, 300});
  script_->At(2).MouseUp(0);
  rt_.Step(2, 0.02f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touch_count(), 0);
  // Plays the release on frame 2 while still locked, so that the second half starts with the
  // button up.
  rt_.Step(1, 0.02f);
  Cursor::lock_state = CursorLockMode::None;
  // A new script counts its frames from when it is set, so At(0) is the next step although three
  // have already run.
  auto script = std::make_unique<InputScript>();
  script->At(0).MouseDown(0);
  script->At(2).MouseUp(0);
  input_->SetSource(std::move(script));
  rt_.Step(1, 0.02f);
  ASSERT_EQ(Input::touch_count(), 1);
  Cursor::lock_state = CursorLockMode::Locked;
  // The cursor is locked while the finger is down. The release on the script's frame 2 must still
  // arrive as Ended, or the touch would stay down for good.
  rt_.Step(2, 0.02f);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Cursor::lock_state = CursorLockMode::None;
}

TEST_F(InputTest, KeysDownHeldUpByNameAndCode) {
  script_->At(0).KeyDown("left shift").KeyDown(KeyCode::W);
  script_->At(2).KeyUp("left shift");
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetKeyDown("left shift"));
  // The name and the code stand for the same key, so a press sent by one can be read by the other.
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  rt_.Step(1, 0.02f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKey("w"));
  rt_.Step(1, 0.02f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  LogCapture log;
  // An unknown name reads as not pressed and is logged.
  EXPECT_FALSE(Input::GetKey("no such key"));
  EXPECT_TRUE(log.Contains("no such key"));
}

TEST_F(InputTest, KeyAxesAreSmoothedAndRawIsImmediate) {
  script_->At(0).KeyDown("d");
  script_->At(5).KeyUp("d").KeyDown("a");
  rt_.Step(1, 0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The smoothed axis moves 3 per second: 0.1 s gives 0.3. Four more steps would reach 1.5 and are
  // clamped to 1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
  rt_.Step(4, 0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  rt_.Step(1, 0.1f);  // reversing snaps through 0
  // Without the snap the value would only have dropped from 1 to 0.7; starting again from 0 it
  // gets to -0.3 in one step.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
}

TEST_F(InputTest, TypedTextCarriesBackspaceAndWheelScrolls) {
  script_->At(0).Text("hé").KeyDown(KeyCode::Backspace).Wheel(2);
  rt_.Step(1, 0.02f);
  // Backspace has no text of its own but is added to the typed string as \b, in the order of the
  // events, so a text field can handle both from one string.
  EXPECT_EQ(Input::input_string(), "hé\b");
  // Two wheel steps read as 0.2, a tenth for each.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  rt_.Step(1, 0.02f);
  // Typed text lasts one frame; the next step clears it.
  EXPECT_EQ(Input::input_string(), "");
}

}  // namespace
}  // namespace eng
