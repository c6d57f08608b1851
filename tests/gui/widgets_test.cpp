// The display widgets, the toggles, the link button and the canvas-placed controls.
#include <gtest/gtest.h>

#include "engine/core/settings_store.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui.h"
#include "engine/input/application.h"
#include "gui/gui_button.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_active.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_convas_tumbler.h"
#include "gui/gui_image.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "gui/gui_link.h"
#include "gui/gui_tumbler.h"
#include "tests/gui/gui_fixture.h"

namespace gui_test {
namespace {

using WidgetsTest = GuiFixture;

// A touch that begins at (x, y) and lifts a frame later, then a frame with no touch.
void Tap(eng::InputScript& s, long at, float x, float y) {
  // Only writes to the script, so the caller has to step. `at` counts frames from the start of
  // that script, which lets a test queue a tap behind other touches.
  s.At(at).TouchDown(0, At(x, y));
  s.At(at + 1).TouchUp(0, At(x, y));
}

TEST_F(WidgetsTest, LabelSpinsPictureAndCaptionAtItsRotateSpeed) {
  auto* label = Make<gui_label>({0.1f, 0.1f});
  label->rotate_speed = 90;
  label->texture = Picture("test/label.png");
  // Fifty steps of 0.02 s make the second, and 90 degrees per second then give a quarter turn.
  Step(50);  // one second
  EXPECT_NEAR(label->rotate, 90, 0.01f);
  const eng::GuiDrawList& list = Drawn();
  ASSERT_EQ(list.quad_count(), 1u);
  // A quarter turn clockwise about the centre (192, 108): the top-left corner goes top-right.
  EXPECT_NEAR(list.vertices()[0].position.x, 192 + 36, 0.5f);
  // From the centre the corner lies at (-64, -36). With y pointing down, a clockwise quarter turn
  // takes (x, y) to (-y, x), here (36, -64).
  EXPECT_NEAR(list.vertices()[0].position.y, 108 - 64, 0.5f);
  auto* still = Make<gui_label>({0.5f, 0.5f});
  // No speed is set on this label, so an angle given by hand must survive the ten steps.
  still->rotate = 30;
  Step(10);
  EXPECT_FLOAT_EQ(still->rotate, 30);
}

TEST_F(WidgetsTest, LabelTintsWithItsAlphaNeverTheColoursAlpha) {
  auto* label = Make<gui_label>({0.1f, 0.1f});
  label->texture = Picture("test/label.png");
  label->color = eng::Color(1, 0, 0, 1);
  label->alpha = 0.25f;
  Step();
  // 0.25 x 255 is 63.75, rounded to 64. The colour's alpha of 1 would have given 255.
  const eng::Color32 c = Drawn().vertices()[0].color;
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.a, 64);
}

TEST_F(WidgetsTest, SilencedLabelsLayOutAndTurnButDrawNothing) {
  auto* label = Make<gui_label>({0.1f, 0.1f});
  label->texture = Picture("test/label.png");
  label->rotate_speed = 10;
  sc_info::gui_disabled = true;
  // Moved after the switch is raised: the rect can reach 0.2 x 1280 = 256 only if layout still
  // runs while drawing is silenced.
  label->transform().set_local_position({0.2f, 0.1f, 0});
  Step(5);
  EXPECT_FLOAT_EQ(label->rect.x, 256);
  EXPECT_GT(label->rotate, 0);
  EXPECT_EQ(Drawn().quad_count(), 0u);
}

TEST_F(WidgetsTest, ImageIsSizedByItsOwnPixels) {
  auto* image = Make<gui_image>({1, 1}, {0.01f, 0.01f});
  image->texture = Picture("test/image.png", 100, 100);
  Step();
  const eng::Rect r = image->PictureRect(100, 100);  // u = 2000 div 100 = 20
  EXPECT_FLOAT_EQ(r.width, 20);
  EXPECT_FLOAT_EQ(r.height, 20);
  // Position (1, 1) puts the picture's centre in the middle of the 1280 x 720 screen, not in its
  // corner. Half of 20 px back from (640, 360) gives 630 and 350.
  EXPECT_FLOAT_EQ(r.x, 630);
  EXPECT_FLOAT_EQ(r.y, 350);
  EXPECT_EQ(Drawn().quad_count(), 1u);
}

TEST_F(WidgetsTest, HintArrowWithoutSpeedStaysAndNeverSwitches) {
  auto* arrow = Make<gui_label_arrow>({0.5f, 0.5f});
  arrow->anim_speed = 0;
  // The rest offset is away from the arrow's starting offset of zero. With no speed it is never
  // reached, so the condition has no reason to switch.
  arrow->offset_position = {0.1f, 0};
  Step(20);
  EXPECT_EQ(arrow->condition, gui_label_arrow::EnumGBACondition::anim_normal);
  EXPECT_EQ(arrow->offset_pos_temp, eng::Vector2());
}

TEST_F(WidgetsTest, HintArrowBouncesWhileItsCaptionStaysStill) {
  auto* arrow = Make<gui_label_arrow>({0.5f, 0.5f});
  arrow->target_position = {0.1f, 0};
  arrow->anim_speed = 1;
  Step();  // at the rest offset: now heading for the far one
  EXPECT_EQ(arrow->condition, gui_label_arrow::EnumGBACondition::anim_target);
  // Five steps of 0.02 s at speed 1 cover the whole 0.1, so the arrow arrives at the far offset
  // and turns back in the same run.
  Step(5);
  EXPECT_NEAR(arrow->offset_pos_temp.x, 0.1f, 1e-4f);
  EXPECT_EQ(arrow->condition, gui_label_arrow::EnumGBACondition::anim_normal);
  // The offset is in scale units, 0.1 x 666 = 66.6 px. It is added to the picture's rect but not
  // to the caption's.
  EXPECT_NEAR(arrow->rect.x, 640 + 66.6f, 0.1f);
  EXPECT_FLOAT_EQ(arrow->rect_text.x, 640);
}

TEST_F(WidgetsTest, HintArrowHidesForGoodOnceItsButtonIsPressed) {
  auto* button = Make<gui_button2>({0.1f, 0.1f});
  auto* arrow = Make<gui_label_arrow>({0.5f, 0.5f});
  arrow->target_button = button;
  arrow->save_name = "hint_jump";
  Tap(Script(), 0, 150, 100);
  Step(3);
  EXPECT_FALSE(arrow->enabled());
  EXPECT_EQ(rt_.settings().GetInt("hint_jump"), 1);
  // In a later scene the key exists: the arrow starts disabled.
  eng::Object* next = rt_.CreateObject("Later");
  // Kept inactive until save_name is set, because the arrow looks up the key when it wakes; on an
  // active object it would do so before the name is there.
  next->SetActive(false);
  auto* later = next->AddComponent<gui_label_arrow>();
  later->save_name = "hint_jump";
  next->SetActive(true);
  EXPECT_FALSE(later->enabled());
}

TEST_F(WidgetsTest, GuiButtonClicksOnReleaseAndKeepsItsPressWhenAnotherAppearsBeforeIt) {
  auto* newcomer = Make<gui_button>({0.5f, 0.5f});
  newcomer->gui_style = eng::GUISkin::Default().button;
  // Made first but switched off, so that it can enter the drawing order ahead of the other button
  // while that one is held.
  newcomer->set_enabled(false);
  auto* button = Make<gui_button>({0.1f, 0.1f});
  button->gui_style = eng::GUISkin::Default().button;
  bool clicked = false;
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(3).TouchUp(0, At(150, 100));
  for (int frame = 0; frame < 5; ++frame) {
    // The finger is down from frame 0 to frame 3, so the newcomer arrives in the middle of the
    // press. A press tied to the button's place in the order would pass to the newcomer and the
    // click would be lost.
    if (frame == 2) newcomer->set_enabled(true);  // now drawn before the held button
    Step();
    // Gathered over the frames, since the click is reported at the release and need not last until
    // the loop ends.
    clicked |= button->button_pressed;
    EXPECT_FALSE(newcomer->button_pressed);
  }
  EXPECT_TRUE(clicked);
}

TEST_F(WidgetsTest, ToggleButtonFlipsOncePerTouch) {
  auto* toggle = Make<gui_button_active>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(20).TouchUp(0, At(150, 100));
  Tap(s, 25, 150, 100);
  // Plays frames 0 to 20, one long touch. A flip in each held frame would leave the state to the
  // length of the touch; one flip at its start leaves it on.
  Step(21);
  EXPECT_TRUE(toggle->pressed);
  // Covers the tap at frames 25 and 26, which flips the button back.
  Step(10);
  EXPECT_FALSE(toggle->pressed);
}

TEST_F(WidgetsTest, SwitchTogglesOnlyOnATouchThatBeginsInside) {
  auto* tumbler = Make<gui_tumbler>({0.1f, 0.1f});
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(400, 100));
  s.At(1).TouchMove(0, At(150, 100));
  s.At(2).TouchUp(0, At(150, 100));
  Tap(s, 4, 150, 100);
  // Plays the whole first touch, which begins at x 400 and slides in. It is inside at frames 1 and
  // 2, yet must not toggle.
  Step(3);
  EXPECT_FALSE(tumbler->locked);
  // Frames 3 and 4: one without a touch, then the beginning of the tap inside the switch.
  Step(2);
  EXPECT_TRUE(tumbler->locked);
  EXPECT_TRUE(tumbler->down_pressed);
  // Clears the locked state as well, so a switch that was on does not come back on.
  tumbler->EnabledFalse();
  EXPECT_FALSE(tumbler->locked);
}

TEST_F(WidgetsTest, LockedSwitchWithoutALockPictureShowsTheUnlockPicture) {
  auto* tumbler = Make<gui_tumbler>({0.1f, 0.1f});
  tumbler->texture = Picture("test/face.png");
  tumbler->texture_unlock = Picture("test/unlock.png");
  // texture_lock is left unset, so the locked state has to fall back to the unlock picture instead
  // of dropping the icon.
  tumbler->locked = true;
  Step();
  ASSERT_EQ(Drawn().quad_count(), 2u);  // face and icon
  // The icon is a square of the face's height with no margin, at the face's left edge.
  EXPECT_FLOAT_EQ(Drawn().vertices()[4].position.x, tumbler->IconRect().x);
  // The side is the face's height of 72, not its width of 128.
  EXPECT_FLOAT_EQ(tumbler->IconRect().width, 72);
}

TEST_F(WidgetsTest, LinkOpensOncePerTouch) {
  // The list of opened links is static and outlasts a runtime, so each test that counts its
  // entries empties it first.
  eng::Application::ClearOpenedUrls();
  auto* link = Make<gui_link>({0.1f, 0.1f});
  link->link = "https://example.org/vantrell";
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(10).TouchUp(0, At(150, 100));
  // Steps past the lift at frame 10. The finger rests on the link for ten frames, and a single
  // entry shows that just the beginning of the touch opens it.
  Step(12);
  ASSERT_EQ(eng::Application::opened_urls().size(), 1u);
  EXPECT_EQ(eng::Application::opened_urls()[0], "https://example.org/vantrell");
}

TEST_F(WidgetsTest, LinksOtherThanWebLinksAreRefused) {
  eng::Application::ClearOpenedUrls();
  EXPECT_FALSE(eng::Application::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(eng::Application::OpenURL("https://example.org"));
  // The refused link is listed too, so the list shows what was asked for and the return value
  // alone tells whether it was accepted.
  EXPECT_EQ(eng::Application::opened_urls().size(), 2u);
}

TEST_F(WidgetsTest, MovingButtonHangsBelowAndRightOfTheFinger) {
  auto* b = Make<gui_button2>({0.1f, 0.1f});
  b->movement = true;
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(150, 100));
  s.At(1).TouchMove(0, At(250, 160));
  Step(3);
  // The corner goes to the finger itself. The distance at which the finger landed, 22 px right of
  // the corner and 28 px below it, is not kept.
  EXPECT_FLOAT_EQ(b->rect.x, 250);
  EXPECT_FLOAT_EQ(b->rect.y, 160);
}

// A canvas-placed control at anchor (x, y up) with a size in canvas units.
template <class T>
T* OnCanvas(eng::test::TestRuntime& rt, eng::Vector2 anchor, float size) {
  eng::Object* ob = rt.CreateObject("Canvas control");
  auto* element = ob->AddComponent<eng::RectTransform>();
  // With both anchors on one point there is no span to stretch over, so size_delta alone gives the
  // size.
  element->anchor_min = element->anchor_max = anchor;
  element->size_delta = {size, size};
  ob->AddComponent<eng::UiImage>();
  // Added last, so that the control finds the RectTransform and the UiImage already on its object.
  return ob->AddComponent<T>();
}

TEST_F(WidgetsTest, CanvasButtonIsPlacedByItsAnchorAndFlipsPressing) {
  auto* b = OnCanvas<gui_convas_button>(rt_, {0.5f, 0.25f}, 60);
  b->color_pressing = eng::Color(1, 0, 0, 1);
  // The anchor counts y upwards and touches count it downwards: 0.25 from the bottom is (1 - 0.25)
  // x 720 = 540.
  Tap(Script(), 0, 640, 540);
  Step();
  // 60 units of 2000 div 3 × 0.002 = 1.332 px, centred on (640, 540).
  EXPECT_NEAR(b->rect.width, 79.92f, 0.01f);
  EXPECT_NEAR(b->rect.x, 640 - 39.96f, 0.01f);
  EXPECT_TRUE(b->down_pressed);
  EXPECT_TRUE(b->pressing);
  // Without `activate` the picture keeps its colour.
  EXPECT_EQ(b->image->color, eng::Color::White());
  // Switching the control off also drops its toggled state and hides the picture, so it does not
  // return as pressed.
  b->Enabled(false);
  EXPECT_FALSE(b->pressing);
  EXPECT_FALSE(b->image->enabled());
}

TEST_F(WidgetsTest, CanvasToggleColourFollowsPressingFromTheFirstFrame) {
  auto* b = OnCanvas<gui_convas_button>(rt_, {0.5f, 0.25f}, 60);
  b->activate = true;
  b->color_normal = eng::Color(0, 0, 1, 1);
  b->color_pressing = eng::Color(1, 0, 0, 1);
  // No touch has happened yet: the normal colour must already be applied here and not wait for the
  // first flip.
  Step();
  EXPECT_EQ(b->image->color, eng::Color(0, 0, 1, 1));
  Tap(Script(), 0, 640, 540);
  Step();
  EXPECT_EQ(b->image->color, eng::Color(1, 0, 0, 1));
  // The lift needs a step of its own before the next tap is scripted; otherwise the second touch
  // would not count as a new one.
  Step();  // the finger lifts
  Tap(Script(), 0, 640, 540);
  Step();
  EXPECT_EQ(b->image->color, eng::Color(0, 0, 1, 1));
}

TEST_F(WidgetsTest, CanvasSwitchWithoutALockPictureKeepsItsPicture) {
  auto* t = OnCanvas<gui_convas_tumbler>(rt_, {0.5f, 0.5f}, 60);
  t->texture_unlock = Picture("test/unlock.png");
  Step();
  const eng::GuiTexture* unlocked = t->image_com->sprite();
  // Stops the test on a null sprite, since two nulls would make the comparison after the tap pass
  // without showing anything.
  ASSERT_NE(unlocked, nullptr);
  Tap(Script(), 0, 640, 360);
  Step();
  EXPECT_TRUE(t->locked);
  EXPECT_EQ(t->image_com->sprite(), unlocked);
  // Set while the switch is already locked: the picture is chosen from the state in the next step,
  // without another touch.
  t->texture_lock = Picture("test/lock.png");
  Step();
  EXPECT_NE(t->image_com->sprite(), unlocked);
}

}  // namespace
}  // namespace gui_test
