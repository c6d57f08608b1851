// The developer overlays: the frame-rate meter's smoothing and colours, its HUD switch, and the
// font browser held within its list.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/sc_fps_controller.h"
#include "gui/gui_label.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

// The text is compared once, after `frames` measurements at a constant `frame_rate`; it includes
// the colour tag.
struct MeterCase {
  const char* name;
  float frame_rate;
  int frames;
  std::string text;
};

TEST(DevOverlaysTest, FrameRateMeterClimbsAtMostItsStepAndColoursTheRate) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  // In the first case 10 frames of 100/60 give 16.67, and the expected text is 16: the fraction is
  // dropped, not rounded.
  const MeterCase cases[] = {
      // At 60 frames a second the rate climbs 100/60 per frame: 36 frames to reach 60.
      {"a short climb", 60, 10, "FPS: <color=red>16</color>"},
      {"steady 60", 60, 40, "FPS: <color=lime>60</color>"},
      {"45 after the climb", 45, 60, "FPS: <color=yellow>45</color>"},
      {"a slow machine", 10, 30, "FPS: <color=red>10</color>"},
  };
  for (const MeterCase& c : cases) {
    // A new meter for each case makes every climb start afresh. Carried over from the steady 60,
    // the 45 case would have to come down instead.
    sc_fps_controller* meter = rt.CreateWith<sc_fps_controller>("Meter");
    gui_label* label = rt.CreateWith<gui_label>("Text");
    meter->text_fps = label;
    // Measure takes the length of a frame in seconds, hence the inverse of the rate. It is called
    // directly, so the runtime is never stepped.
    for (int i = 0; i < c.frames; ++i) meter->Measure(1.0f / c.frame_rate);
    EXPECT_EQ(label->text, c.text) << c.name;
  }
}

TEST(DevOverlaysTest, SwitchingTheHudTwiceRestoresIt) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  sc_fps_controller* meter = rt.CreateWith<sc_fps_controller>("Meter");
  eng::Object* hud = &rt.CreateWith<gui_label>("Hud")->object();
  meter->gui_elements.push_back(&hud->transform());
  meter->ActivateGUI();
  EXPECT_FALSE(hud->active_self());
  meter->ActivateGUI();
  EXPECT_TRUE(hud->active_self());
}

TEST(DevOverlaysTest, TheDeveloperKeyShowsTheOverlaysUnderTheMeterAndHidesThemAgain) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  sc_fps_controller* meter = rt.CreateWith<sc_fps_controller>("Meter");
  eng::Object* text = &rt.CreateWith<gui_label>("Text")->object();
  eng::Object* force = rt.CreateObject("Force");
  for (eng::Object* o : {text, force}) {
    // The overlays are children of the meter and start hidden, so the first toggle has to show
    // both.
    o->transform().SetParent(&meter->transform(), false);
    o->SetActive(false);
  }
  meter->ToggleOverlays();
  EXPECT_TRUE(text->active_self() && force->active_self());
  EXPECT_TRUE(meter->object().active_self()) << "the meter itself stays";
  meter->ToggleOverlays();
  EXPECT_FALSE(text->active_self() || force->active_self());
}

TEST(DevOverlaysTest, FontBrowserStaysWithinItsFonts) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  gui_label* label = rt.CreateWith<gui_label>("Label");
  // The view sits on the label's own object, and the font it picks is read back from that label's
  // style.
  sc_font_view* view = label->object().AddComponent<sc_font_view>();
  view->fonts = {"Default", "Japanese", "TraditionalChinese"};
  // With three fonts the index stays within 0 to 2: a step back from the start remains at 0, and
  // five steps forward stop at 2.
  view->Step(-1);
  EXPECT_EQ(view->index, 0);
  for (int i = 0; i < 5; ++i) view->Step(1);
  EXPECT_EQ(view->index, 2);
  // The style is optional, so it must be known to exist before it is dereferenced below.
  ASSERT_TRUE(label->gui_style.has_value());
  EXPECT_EQ(label->gui_style->font, eng::GuiFont::Find("TraditionalChinese"));
}

}  // namespace
}  // namespace game_test
