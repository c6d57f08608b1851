// Drag scrolling of a list: the finger moves the list, the list coasts after it, and a long drag
// blocks the list's item presses until the finger lifts.
#include <gtest/gtest.h>

#include "game_base/class_update_scroll.h"
#include "gui/widget.h"
#include "tests/gui/gui_fixture.h"

namespace gui_test {
namespace {

class DragScrollTest : public GuiFixture {
 protected:
  // One frame of the list's step after a frame of the runtime.
  void Frame(float dt = kDt) {
    rt_.Step(1, dt);
    y_ = widget::DragScroll(scroll_, list_, y_);
  }
  const eng::Rect list_{100, 100, 300, 400};
  ClassUpdateScroll scroll_;
  float y_ = 0;
};

TEST_F(DragScrollTest, AFingerMovingUpScrollsAndTheListCoastsAfterItLifts) {
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(200, 400));
  s.At(1).TouchMove(0, At(200, 380));
  s.At(2).TouchUp(0, At(200, 380));
  Frame();
  EXPECT_FLOAT_EQ(y_, 0);
  Frame();
  EXPECT_NEAR(scroll_.move_delta, 20, 1e-3f);  // y up: a finger moving up is positive
  EXPECT_NEAR(y_, 20, 1e-3f);
  Frame();
  EXPECT_NEAR(scroll_.move_delta, 18, 1e-3f);  // slows by 100 × 0.02 per frame
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(scroll_.move_delta, 0);
  const float rest = y_;
  Frame();
  EXPECT_EQ(y_, rest);
}

TEST_F(DragScrollTest, WithAFrameTimeOfZeroCoastingStillSlows) {
  scroll_.move_delta = 10;
  Frame(0);
  EXPECT_NEAR(scroll_.move_delta, 10 - 100 * 0.016f, 1e-4f);
}

TEST_F(DragScrollTest, ALongDragAnywhereBlocksItemPressesUntilTheFingerLifts) {
  struct Case {
    float start_x, moved;
    bool can_press_while_down;
  };
  // Outside the list too: every touch takes part.
  const Case cases[] = {{200, 25, true}, {200, 35, false}, {900, 35, false}};
  for (const Case& c : cases) {
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(c.start_x, 300));
    s.At(1).TouchMove(0, At(c.start_x, 300 - c.moved));
    s.At(2).TouchUp(0, At(c.start_x, 300 - c.moved));
    Frame();
    Frame();
    EXPECT_EQ(scroll_.can_press, c.can_press_while_down) << c.start_x << " " << c.moved;
    Frame();
    EXPECT_TRUE(scroll_.can_press);
    Frame();
  }
}

}  // namespace
}  // namespace gui_test
