// The widget contract through its buttons: layout, the hit test, the press sequence across
// frames, the silencing switch and what the GUI pass draws.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_empty.h"
#include "gui/widget.h"
#include "tests/gui/gui_fixture.h"

namespace gui_test {
namespace {

using WidgetContractTest = GuiFixture;

TEST_F(WidgetContractTest, LayoutFollowsTheSwitches) {
  struct Case {
    const char* what;
    bool proporce, center, size_x, size_y;
    eng::Vector2 offset;
    float local_scale;
    eng::Rect rect;
  };
  // 1280 x 720: the default scale is 2000 div 3 = 666, size_x 2560 div 3 = 853, size_y 480.
  const Case cases[] = {
      {"fractions", false, false, false, false, {}, 1, {128, 72, 128, 72}},
      {"centred", false, true, false, false, {}, 1, {64, 36, 128, 72}},
      {"scale units", true, false, false, false, {}, 1, {128, 72, 66.6f, 66.6f}},
      {"width variant", true, false, true, false, {}, 1, {128, 72, 85.3f, 85.3f}},
      {"height variant", true, false, false, true, {}, 1, {128, 72, 48, 48}},
      {"offset", false, false, false, false, {0.1f, -0.1f}, 1, {194.6f, 5.4f, 128, 72}},
      {"extra size", false, true, false, false, {}, 2, {0, 0, 256, 144}},
  };
  // The offset is measured in scale units on both axes: 0.1 x 666 moves x from 128 to 194.6 and y
  // from 72 up to 5.4. The doubled widget is 256 x 144, and because it is centred on (128, 72),
  // its corner goes back by half of that to (0, 0).
  for (const Case& c : cases) {
    auto* b = Make<gui_button2>({0.1f, 0.1f});
    b->proporce = c.proporce;
    b->center = c.center;
    b->size_x = c.size_x;
    b->size_y = c.size_y;
    b->offset_position = c.offset;
    b->local_scale = c.local_scale;
    Step();
    EXPECT_NEAR(b->rect.x, c.rect.x, 0.01f) << c.what;
    EXPECT_NEAR(b->rect.y, c.rect.y, 0.01f) << c.what;
    EXPECT_NEAR(b->rect.width, c.rect.width, 0.01f) << c.what;
    EXPECT_NEAR(b->rect.height, c.rect.height, 0.01f) << c.what;
    // The next case makes its button at the same place, so the finished one is switched off first.
    b->object().SetActive(false);
  }
}

TEST_F(WidgetContractTest, LeftAndTopEdgesPressRightAndBottomEdgesDoNot) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});  // rect (128, 72, 128, 72)
  struct Case {
    float x, y;
    bool pressed;
  };
  // The first three points sit on or just within the edges 128, 72, 256 and 144; the last three
  // sit on the right edge, on the bottom edge and a tenth of a pixel left of the left edge.
  const Case cases[] = {{128, 100, true},    {150, 72, true},  {255.9f, 143.9f, true},
                        {256, 100, false},   {150, 144, false}, {127.9f, 100, false}};
  for (const Case& c : cases) {
    Script().At(0).TouchDown(0, At(c.x, c.y));
    // Added through script_ so that the lift joins the script that Script() has just handed out
    // for this case.
    script_->At(1).TouchUp(0, At(c.x, c.y));
    Step();
    EXPECT_EQ(b->pressed, c.pressed) << c.x << "," << c.y;
    EXPECT_EQ(b->down_pressed, c.pressed) << c.x << "," << c.y;
    // Plays the lift and one frame without a touch, so that both flags are down again before the
    // next case lands its finger.
    Step(2);
  }
  // With no height the top and bottom edges coincide. The top edge counts as inside and the bottom
  // one does not, so even a touch exactly on the corner misses.
  auto* flat = Make<gui_button_empty>({0.5f, 0.5f}, {0.1f, 0});
  Script().At(0).TouchDown(0, At(kW * 0.5f, kH * 0.5f));
  Step();
  EXPECT_FALSE(flat->pressed);
}

TEST_F(WidgetContractTest, PressSequenceAcrossFrames) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(1).TouchMove(0, At(160, 100));
  // Nothing is scripted for frame 2: the finger rests there, and pressed has to hold without a new
  // event.
  s.At(3).TouchUp(0, At(160, 100));
  struct Expect {
    bool pressed, down;
  };
  // Began, moved, held still, lifted (the lifted touch is still listed), gone.
  const Expect frames[] = {{true, true}, {true, false}, {true, false}, {true, false},
                           {false, false}};
  for (const Expect& e : frames) {
    Step();
    EXPECT_EQ(b->pressed, e.pressed);
    EXPECT_EQ(b->down_pressed, e.down);
  }
  EXPECT_EQ(b->GetTouchPos(), eng::Vector2(160, 100));  // kept after release
}

TEST_F(WidgetContractTest, AFingerThatSlidesInPressesWithoutDownPressed) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(400, 100));
  s.At(1).TouchMove(0, At(150, 100));
  // The touch begins at x 400, outside 128..256, and is inside only from its move onwards.
  // down_pressed needs the beginning of a touch inside the button, while pressed needs just a
  // finger there.
  Step(2);
  EXPECT_TRUE(b->pressed);
  EXPECT_FALSE(b->down_pressed);
}

TEST_F(WidgetContractTest, ASecondFingerInAHeldButtonRaisesNoDownPressed) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(2).TouchDown(1, At(200, 120));
  // The third step is the one in which the second finger lands, so down_pressed is read in the
  // very frame where a fresh press could raise it. The reported position stays with the finger
  // that came first.
  Step(3);
  EXPECT_TRUE(b->pressed);
  EXPECT_FALSE(b->down_pressed);
  EXPECT_EQ(b->in_side_touch_position, eng::Vector2(150, 100));
}

TEST_F(WidgetContractTest, SilencedButtonsKeepTheirFlagsUntilTheSwitchIsLowered) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(1).TouchUp(0, At(150, 100));
  Step();
  // Raised after the press frame, so the lift scripted for frame 1 happens while the button is
  // silenced and goes unseen. The switch is global and has to be lowered again within the test.
  sc_info::gui_disabled = true;
  Step(5);
  EXPECT_TRUE(b->pressed);
  EXPECT_TRUE(b->down_pressed);
  EXPECT_EQ(Drawn().quad_count(), 0u);
  sc_info::gui_disabled = false;
  // The first step that reads input again finds no finger and clears both flags at once.
  Step();
  EXPECT_FALSE(b->pressed);
  EXPECT_FALSE(b->down_pressed);
}

TEST_F(WidgetContractTest, AReaderTakesADownPressOnce) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  Script().At(0).TouchDown(0, At(150, 100));
  Step();
  // The first call returns the flag and lowers it, so a second reader in the same frame gets
  // false. pressed is left alone, and a null button counts as not pressed.
  EXPECT_TRUE(widget::TakeDownPress(b));
  EXPECT_FALSE(widget::TakeDownPress(b));
  EXPECT_TRUE(b->pressed);
  EXPECT_FALSE(widget::TakeDownPress(nullptr));
}

TEST_F(WidgetContractTest, EnabledFalseClearsTheFlagsAndStopsTheButton) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  Script().At(0).TouchDown(0, At(150, 100));
  Step();
  b->EnabledFalse();
  EXPECT_FALSE(b->pressed);
  EXPECT_FALSE(b->down_pressed);
  // No lift was scripted, so the finger still rests on the button. A button that went on running
  // would raise pressed again in this step.
  Step();
  EXPECT_FALSE(b->pressed);
}

TEST_F(WidgetContractTest, FaceShadowAndPressedTintInTheDrawList) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  b->texture = Picture("test/face.png");
  b->shadow_button = true;
  b->alpha = 0.5f;
  Step();
  const eng::GuiDrawList& list = Drawn();
  ASSERT_EQ(list.quad_count(), 2u);  // shadow, face
  // Comes to 0.3 px, so the shadow's first corner is expected at x 128.3.
  const float s = 0.3f * 2000 * 0.0005f;
  // Each quad has four vertices in drawing order: 0 to 3 are the shadow's and 4 to 7 the face's.
  EXPECT_NEAR(list.vertices()[0].position.x, 128 + s, 0.01f);
  EXPECT_EQ(list.vertices()[0].color.a, 128);  // black at half alpha
  EXPECT_EQ(list.vertices()[4].color.r, 255);  // released: normal colour
  EXPECT_EQ(list.vertices()[4].color.a, 128);  // with the widget's alpha
  Script().At(0).TouchDown(0, At(150, 100));
  Step(2);  // pressed in the touch step, drawn pressed in the next pass
  // The pressed tint halves the red of the face, from 255 to 128.
  EXPECT_EQ(Drawn().vertices()[4].color.r, 128);
}

TEST_F(WidgetContractTest, ButtonsWithoutATextureDrawABox) {
  Make<gui_button2>({0.1f, 0.1f});
  Step();
  EXPECT_GT(Drawn().quad_count(), 0u);
}

TEST_F(WidgetContractTest, LowerDepthsAreDrawnOnTop) {
  auto* under = Make<gui_button2>({0.1f, 0.1f});
  under->texture = Picture("test/under.png");
  under->depth = 5;
  auto* over = Make<gui_button2>({0.1f, 0.1f});
  over->texture = Picture("test/over.png");
  over->depth = 1;
  Step();
  const auto& commands = Drawn().commands();
  // The two pictures differ, so each button gets a command of its own, and the commands run from
  // the greatest depth to the least.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands.front().depth, 5);  // drawn first, so underneath
  EXPECT_EQ(commands.back().depth, 1);
}

TEST_F(WidgetContractTest, BoxTintsWithItsAlphaAndDrawsItsShadowWithoutATexture) {
  auto* box = Make<gui_box>({0.1f, 0.1f});
  box->shadow_label = true;
  box->color = eng::Color(1, 0, 0, 0.2f);  // the colour's own alpha is not used
  box->alpha = 1;
  Step();
  const eng::GuiDrawList& list = Drawn();
  ASSERT_GE(list.quad_count(), 2u);
  // A red of 0 in the first vertex shows that the black shadow comes before the red box, although
  // no texture was set.
  EXPECT_EQ(list.vertices().front().color.r, 0);
  EXPECT_EQ(list.vertices().back().color.g, 0);
  // The colour's own alpha of 0.2 would give about 51; a value above 200 can come only from the
  // widget's alpha of 1.
  EXPECT_GT(list.vertices().back().color.a, 200);
}

}  // namespace
}  // namespace gui_test
