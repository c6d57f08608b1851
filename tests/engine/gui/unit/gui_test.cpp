#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "tests/harness/harness.h"

namespace eng {

class OnGuiProbe : public Behaviour {
  ENG_TYPE(OnGuiProbe, Behaviour)
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

namespace {

constexpr int kW = 800, kH = 600;

// Screen point (y down) as the touch list reports it (y up).
Vector2 Touch(float x, float y) {
  return {x, kH - y};
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(kW, kH);
    auto* input = rt_->AddSubsystem(std::make_unique<InputSystem>());
    auto script = std::make_unique<InputScript>();
    script_ = script.get();
    input->SetSource(std::move(script));
    gui_ = rt_->AddSubsystem(std::make_unique<GuiSystem>());
    auto backend = std::make_unique<RecordingGuiBackend>();
    backend_ = backend.get();
    gui_->SetBackend(std::move(backend));
    probe_ = rt_.CreateWith<OnGuiProbe>("Gui");
  }

  // A tap: down on frame `at`, up on the next frame.
  void Tap(long at, Vector2 screen) {
    script_->At(at).TouchDown(0, Touch(screen.x, screen.y));
    script_->At(at + 1).TouchUp(0, Touch(screen.x, screen.y));
  }

  test::TestRuntime rt_;
  InputScript* script_ = nullptr;
  GuiSystem* gui_ = nullptr;
  RecordingGuiBackend* backend_ = nullptr;
  OnGuiProbe* probe_ = nullptr;
};

TEST_F(GuiTest, ButtonEdgesLeftAndTopInsideRightAndBottomOutside) {
  const Rect button(100, 100, 50, 40);
  struct Case {
    Vector2 at;
    int clicks;
  };
  const Case cases[] = {{{100, 120}, 1}, {{125, 100}, 1}, {{149.9f, 139.9f}, 1},
                        {{150, 120}, 0}, {{125, 140}, 0}, {{99.9f, 120}, 0}};
  for (const Case& c : cases) {
    int clicks = 0;
    probe_->draw = [&] { clicks += GUI::Button(button, "OK"); };
    // The script counts frames from when it was set; a new one for each case.
    auto script = std::make_unique<InputScript>();
    script->At(0).TouchDown(0, Touch(c.at.x, c.at.y));
    script->At(1).TouchUp(0, Touch(c.at.x, c.at.y));
    rt_->GetSubsystem<InputSystem>()->SetSource(std::move(script));
    rt_.Step(3);
    EXPECT_EQ(clicks, c.clicks) << c.at.x << "," << c.at.y;
  }
}

TEST_F(GuiTest, ButtonFiresOnceOnReleaseInsideAndNotWhenDraggedOut) {
  int clicks = 0;
  probe_->draw = [&] { clicks += GUI::Button({100, 100, 80, 40}, "Go"); };
  script_->At(0).TouchDown(0, Touch(120, 120));
  script_->At(2).TouchMove(0, Touch(130, 125));
  rt_.Step(3);
  EXPECT_EQ(clicks, 0);  // held: no click yet
  script_->At(3).TouchUp(0, Touch(130, 125));
  rt_.Step(3);
  EXPECT_EQ(clicks, 1);

  script_->At(6).TouchDown(0, Touch(120, 120));
  script_->At(7).TouchMove(0, Touch(300, 300));
  script_->At(8).TouchUp(0, Touch(300, 300));
  rt_.Step(4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, TopControlByDepthTakesThePressWhateverTheCallOrder) {
  for (bool top_first : {false, true}) {
    int top = 0, bottom = 0;
    probe_->draw = [&] {
      auto draw_top = [&] {
        GUI::depth = 0;
        top += GUI::Button({100, 100, 100, 100}, "top");
      };
      auto draw_bottom = [&] {
        GUI::depth = 5;
        bottom += GUI::Button({150, 150, 100, 100}, "bottom");
      };
      if (top_first) {
        draw_top();
        draw_bottom();
      } else {
        draw_bottom();
        draw_top();
      }
    };
    auto script = std::make_unique<InputScript>();
    script->At(0).TouchDown(0, Touch(170, 170));
    script->At(1).TouchUp(0, Touch(170, 170));
    rt_->GetSubsystem<InputSystem>()->SetSource(std::move(script));
    rt_.Step(3);
    EXPECT_EQ(top, 1) << top_first;
    EXPECT_EQ(bottom, 0) << top_first;
  }
  // Drawn with the higher depth first, so the lower depth is on top.
  const auto& cmds = backend_->last().commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds.front().depth, 5);
  EXPECT_EQ(cmds.back().depth, 0);
}

TEST_F(GuiTest, DisabledControlsIgnoreInputAndLetTheOneBelowHaveIt) {
  int disabled_clicks = 0, below_clicks = 0;
  bool toggled = false;
  probe_->draw = [&] {
    GUI::depth = 1;
    below_clicks += GUI::Button({100, 100, 100, 100}, "below");
    GUI::depth = 0;
    GUI::enabled = false;
    disabled_clicks += GUI::Button({100, 100, 100, 100}, "off");
    toggled = GUI::Toggle({300, 100, 50, 50}, toggled, "t");
    GUI::enabled = true;
  };
  Tap(0, {150, 150});
  Tap(3, {320, 120});
  rt_.Step(6);
  EXPECT_EQ(disabled_clicks, 0);
  EXPECT_EQ(below_clicks, 1);
  EXPECT_FALSE(toggled);
}

TEST_F(GuiTest, ToggleFlipsOnClickAndRepeatButtonHoldsWhileInside) {
  bool on = false;
  int held = 0;
  probe_->draw = [&] {
    on = GUI::Toggle({10, 10, 60, 30}, on, "t");
    held += GUI::RepeatButton({10, 100, 60, 30}, "r");
  };
  Tap(0, {20, 20});
  script_->At(3).TouchDown(0, Touch(20, 110));
  script_->At(8).TouchUp(0, Touch(20, 110));
  rt_.Step(10);
  EXPECT_TRUE(on);
  EXPECT_EQ(held, 4);  // frames 4 to 7, after the press resolved at the end of frame 3
}

// A control drawn before the held one comes or goes while the finger is down: the held one
// keeps its press, clicks once on release and repeats on every held frame.
TEST_F(GuiTest, AHeldControlKeepsItsPressWhenAnotherBeforeItComesOrGoes) {
  struct Case {
    bool repeat;
    bool close_appears;  // else it disappears
  };
  for (const Case c :
       {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    int frame = 0, clicks = 0, held = 0, closes = 0;
    probe_->draw = [&] {
      const bool close_drawn = c.close_appears ? frame >= 3 : frame < 3;
      if (close_drawn) closes += GUI::Button({10, 10, 80, 30}, "Close");
      if (c.repeat) {
        held += GUI::RepeatButton({10, 100, 80, 30}, "Buy");
      } else {
        clicks += GUI::Button({10, 100, 80, 30}, "Buy");
      }
      ++frame;
    };
    auto script = std::make_unique<InputScript>();
    script->At(0).TouchDown(0, Touch(20, 110));
    script->At(8).TouchUp(0, Touch(20, 110));
    rt_->GetSubsystem<InputSystem>()->SetSource(std::move(script));
    rt_.Step(10);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(c.repeat ? held : clicks, c.repeat ? 7 : 1)
        << (c.repeat ? "repeat" : "button") << (c.close_appears ? " close appears" : " close goes");
  }
}

TEST_F(GuiTest, RowsOfOneLabelKeepThePressByTheirScope) {
  std::vector<int> rows = {1, 2, 3};
  std::vector<int> clicked;
  probe_->draw = [&] {
    float y = 10;
    for (int key : rows) {
      GUI::PushID(key);
      if (GUI::Button({10, y, 80, 30}, "Sell")) clicked.push_back(key);
      GUI::PopID();
      y += 40;
    }
  };
  script_->At(0).TouchDown(0, Touch(20, 100));  // the third row, key 3
  rt_.Step(2);
  rows = {2, 3};  // the first row goes; key 3 moves up under the finger's old spot
  script_->At(4).TouchUp(0, Touch(20, 60));
  rt_.Step(4);
  EXPECT_EQ(clicked, std::vector<int>{3});
}

TEST_F(GuiTest, AnExplicitIdKeepsThePressWhileTheLabelChanges) {
  int frame = 0, clicks = 0;
  probe_->draw = [&] {
    GUI::SetNextControlID("claim");
    clicks += GUI::Button({10, 10, 120, 30}, "Claim in " + std::to_string(10 - frame));
    ++frame;
  };
  script_->At(0).TouchDown(0, Touch(20, 20));
  script_->At(4).TouchUp(0, Touch(20, 20));
  rt_.Step(6);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ScrollViewClipsItsContentAndItsHits) {
  Vector2 scroll;
  int hidden_clicks = 0;
  probe_->draw = [&] {
    scroll = GUI::BeginScrollView({100, 100, 200, 100}, scroll, {0, 0, 180, 400});
    hidden_clicks += GUI::Button({0, 150, 100, 30}, "hidden");  // below the visible part
    GUI::Box({0, 0, 180, 20}, "visible");
    GUI::EndScrollView();
  };
  Tap(0, {120, 260});  // where the hidden button would be without clipping
  rt_.Step(3);
  EXPECT_EQ(hidden_clicks, 0);
  bool clipped = false;
  for (const GuiDrawCmd& cmd : backend_->last().commands()) {
    if (cmd.clip == Rect(100, 100, 186, 100)) clipped = true;
  }
  EXPECT_TRUE(clipped);
  // Scrolled down by 150, the button shows at the top of the view and can be pressed.
  scroll = {0, 150};
  auto script = std::make_unique<InputScript>();
  script->At(0).TouchDown(0, Touch(120, 110));
  script->At(1).TouchUp(0, Touch(120, 110));
  rt_->GetSubsystem<InputSystem>()->SetSource(std::move(script));
  rt_.Step(3);
  EXPECT_EQ(hidden_clicks, 1);
  EXPECT_EQ(scroll.y, 150);
}

TEST_F(GuiTest, ScrollBarDragsAndWheelScrolls) {
  Vector2 scroll;
  probe_->draw = [&] {
    scroll = GUI::BeginScrollView({0, 0, 200, 100}, scroll, {0, 0, 180, 500});
    GUI::EndScrollView();
  };
  script_->At(0).TouchDown(0, Touch(193, 5));
  script_->At(1).TouchMove(0, Touch(193, 99));
  script_->At(2).TouchUp(0, Touch(193, 99));
  rt_.Step(3);
  EXPECT_FLOAT_EQ(scroll.y, 400);  // dragged to the end: content height minus the view
  script_->At(3).MouseMove({50, kH - 50.0f}).Wheel(1);
  rt_.Step(1);
  EXPECT_FLOAT_EQ(scroll.y, 380);
}

TEST_F(GuiTest, SliderFollowsTheFingerAndClampsToItsRange) {
  float value = 0;
  probe_->draw = [&] { value = GUI::HorizontalSlider({100, 100, 212, 12}, value, 0, 10); };
  script_->At(0).TouchDown(0, Touch(106, 105));
  script_->At(1).TouchMove(0, Touch(206, 105));
  rt_.Step(2);
  EXPECT_NEAR(value, 5, 1e-4f);
  script_->At(2).TouchMove(0, Touch(700, 105));
  script_->At(3).TouchUp(0, Touch(700, 105));
  rt_.Step(3);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(GuiTest, TextFieldTakesTypingUpToItsLength) {
  std::string text = "a";
  probe_->draw = [&] { text = GUI::TextField({10, 10, 200, 24}, text, 4); };
  Tap(0, {20, 20});
  script_->At(2).Text("bcdef");
  script_->At(3).KeyDown(KeyCode::Backspace).Text("é");
  rt_.Step(4);
  EXPECT_EQ(text, "abcé");
  Tap(5, {500, 500});  // a press elsewhere takes the focus away
  script_->At(7).Text("zz");
  rt_.Step(4);
  EXPECT_EQ(text, "abcé");
  EXPECT_EQ(GUIUtility::keyboard_control(), 0);
}

TEST_F(GuiTest, RotationTurnsDrawingAndHitTestsAroundThePivot) {
  int clicks = 0;
  probe_->draw = [&] {
    const Matrix4 saved = GUI::matrix;
    GUIUtility::RotateAroundPivot(90, {200, 200});
    clicks += GUI::Button({150, 190, 100, 20}, "wide");  // turned upright around its centre
    GUI::matrix = saved;
  };
  Tap(0, {200, 160});  // above the centre: inside only once rotated
  rt_.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, NegativeWidthMirrorsATexture) {
  GuiTexture tex(2, 2);
  probe_->draw = [&] { GUI::DrawTexture({100, 50, -40, 20}, &tex); };
  rt_.Step(1);
  const auto& v = backend_->last().vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vector2(100, 50));  // u = 0 at the right edge
  EXPECT_EQ(v[1].position, Vector2(60, 50));
  EXPECT_EQ(v[0].uv.x, 0);
}

TEST_F(GuiTest, TintAlphaMayExceedOneUntilDrawn) {
  GuiTexture tex(1, 1);
  float alpha_after = 0;
  probe_->draw = [&] {
    GUI::color.a = 0.5f;
    GUI::color.a *= 4;  // a disable/enable pair doubles and halves it
    alpha_after = GUI::color.a;
    GUI::DrawTexture({0, 0, 10, 10}, &tex);
  };
  rt_.Step(1);
  EXPECT_FLOAT_EQ(alpha_after, 2);
  EXPECT_EQ(backend_->last().vertices()[0].color.a, 255);
}

TEST_F(GuiTest, LayoutPlacesElementsAndSharesFlexibleSpace) {
  int clicks = 0;
  probe_->draw = [&] {
    GUILayout::BeginArea({100, 100, 300, 400});
    GUILayout::Label("Title");
    GUILayout::FlexibleSpace();
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    clicks += GUILayout::Button("Right", {GUILayout::Width(80), GUILayout::Height(30)});
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
  };
  rt_.Step(2);
  // The button sits at the bottom right of the area once the layout has settled.
  Tap(2, {100 + 300 - 10, 100 + 400 - 10});
  rt_.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, UnbalancedGroupsAreLoggedNotFatal) {
  probe_->draw = [] {
    GUILayout::EndVertical();
    GUI::EndScrollView();
    GUILayout::BeginArea({0, 0, 100, 100});
    GUILayout::Label("x");
  };
  LogCapture log;
  rt_.Step(2);
  EXPECT_TRUE(log.Contains("without a matching"));
}

TEST_F(GuiTest, UnbalancedIdScopesAreLoggedNotFatal) {
  probe_->draw = [] {
    GUI::PopID();
    GUI::PushID("left open");
  };
  LogCapture log;
  rt_.Step(2);
  EXPECT_TRUE(log.Contains("PopID without a matching PushID"));
  EXPECT_TRUE(log.Contains("id scope(s) left open"));
}

// A control may make a runtime's skin current and leave it so after the pass; once that skin is
// freed with its runtime, a later runtime's controls (with or without a GUI pass) draw with the
// built-in one.
TEST_F(GuiTest, ASkinFreedAfterItsPassLeavesTheBuiltInSkinCurrent) {
  auto skin = std::make_unique<GUISkin>(GUISkin::Default());
  probe_->draw = [&skin] { GUI::skin = skin.get(); };
  rt_.Step(1);
  ASSERT_EQ(GUI::skin, skin.get());
  skin.reset();
  EXPECT_EQ(&GUI::CurrentSkin(), &GUISkin::Default());
}

}  // namespace
}  // namespace eng
