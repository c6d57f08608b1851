// The HUD button options and the saved layout, played through the shipped map scene: controls
// dragged in window 29 and saved stand there again after the scene is loaded anew; the default
// and reset buttons, the static switches and leaving the window behave as the player expects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/saved_settings.h"
#include "engine/gui/canvas.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_active.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_move_button.h"
#include "gui/gui_tumbler.h"
#include "gui/hud_layout.h"
#include "gui/in_joystick.h"
#include "tests/hud/hud_fixture.h"
#include "windows/win_button_opt.h"

namespace windows_test {
namespace {

using eng::SavedSettings;

// Plays the control layout window through the real scene with scripted touches. SetUp and Reload
// both end in Attach, which finds the windows, the options page and the input controls of the
// scene now loaded. The tests open the options, drag controls or press buttons, then compare
// positions and SavedSettings keys, often across a Reload that separates what was saved from what
// merely moved. Positions are fractions of the screen, while touches are given in pixels.
class ButtonLayoutTest : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    Attach();
  }
  // Must run again after each scene load, since the pointers kept here belong to the objects of
  // the scene before it.
  void Attach() {
    windows_ = dynamic_cast<sc_windows*>(rt_->FindObjectOfType<sc_windows>());
    ASSERT_NE(windows_, nullptr);
    options_ = windows_->window.at(sc_windows::kButtonOptions).window->GetComponent<win_button_opt>();
    ASSERT_NE(options_, nullptr);
    in_ = &windows_->class_input;
  }
  void Reload() {
    ASSERT_TRUE(rt_.LoadSceneFile("Yard"));
    // The new scene gets 40 steps to start up and place its controls before they are looked up.
    Step(40);
    Attach();
  }
  eng::Object& Control(const std::string& name) const {
    for (const eng::Ref<eng::Object>& c : windows_->opt_button) {
      if (c && c->name() == name) return *c;
    }
    // The function has to return a reference, so an unknown name is recorded as a failure and the
    // first control stands in for it. The at call throws if the list is empty.
    ADD_FAILURE() << "no movable control " << name;
    return *windows_->opt_button.at(0);
  }
  // The control's centre in screen pixels.
  static eng::Vector2 Pixel(const eng::Object& control) {
    const eng::Vector2 at = hud_layout::Position(control);
    const bool canvas = control.GetComponent<eng::RectTransform>() != nullptr;
    // A control on the canvas measures its height from the bottom, others from the top, while
    // pixels count from the top. A canvas control at y = 0.83 is thus touched at 0.17 of the
    // screen height.
    return {at.x * hud_test::kW, (canvas ? 1 - at.y : at.y) * hud_test::kH};
  }
  // A finger drags the control's move handle by `by` pixels.
  void Drag(const eng::Object& control, const eng::Vector2& by) {
    // The start is read once, before the control moves, so the later touch points do not depend on
    // how far it has followed.
    const eng::Vector2 from = Pixel(control);
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(from));
    // The way is split into ten equal moves: a drag by (-120, 60) advances (-12, 6) a frame. The
    // finger lifts two frames after the last move, and 16 steps cover the whole script.
    for (int i = 1; i <= 10; ++i) s.At(i).TouchMove(0, At(from + by * (i / 10.0f)));
    s.At(12).TouchUp(0, At(from + by));
    Step(16);
  }
  void Press(const eng::Ref<gui_button2>& button) {
    // The button is pressed by a touch at its centre, so it must be visible and reachable, just as
    // for a player.
    Tap(button->rect.center());
    Step(4);
  }
  void Press(const eng::Ref<gui_tumbler>& tumbler) {
    Tap(tumbler->rect.center());
    Step(4);
  }
  void OpenOptions() {
    // Opens the window by a direct call; the tap on the HUD button that leads here has a test of
    // its own.
    windows_->OpenWindow(sc_windows::kButtonOptions);
    Step(3);
  }
  static bool Near(const eng::Vector2& a, const eng::Vector2& b) {
    // The tolerance is a fraction of the screen, 0.2 percent of its width or height, which absorbs
    // rounding between pixels and fractions.
    return (a - b).Magnitude() < 0.002f;
  }

  sc_windows* windows_ = nullptr;
  win_button_opt* options_ = nullptr;
};

TEST_F(ButtonLayoutTest, OnTheFirstRunTheStickIsStaticAndTheFireButtonsKeepTheirScene) {
  EXPECT_EQ(SavedSettings::GetInt(hud_layout::kJoystickStatic), 1);
  // The first start writes a value for the joystick but none for the fire buttons, which therefore
  // keep the radius set in the scene.
  EXPECT_FALSE(SavedSettings::HasKey(hud_layout::kFireStatic));
  EXPECT_TRUE(in_->joystick->statical);
  EXPECT_EQ(in_->but_fire->radius_max, 1);
}

TEST_F(ButtonLayoutTest, TheOptionsButtonOpensTheWindowWithTheControlsReadyToDrag) {
  // The button's place is given with y from the bottom, hence the flip to pixel coordinates.
  Tap({0.965f * hud_test::kW, (1 - 0.83f) * hud_test::kH});
  Step(4);
  ASSERT_EQ(windows_->window_index, sc_windows::kButtonOptions);
  for (const eng::Ref<eng::Object>& c : windows_->opt_button) {
    EXPECT_TRUE(c->GetComponent<gui_move_button>()->enabled()) << c->name();
    if (auto* button = c->GetComponent<gui_convas_button>()) {
      // While a control can be dragged its normal button is off, so moving it does not also
      // trigger its action.
      EXPECT_FALSE(button->enabled()) << c->name();
    }
  }
  EXPECT_FALSE(in_->but_fire->enabled());
  EXPECT_FALSE(in_->joystick->enabled());
  EXPECT_EQ(options_->but_save->text, "Save");
  EXPECT_EQ(options_->info->text, "Customize control for yourself");
}

TEST_F(ButtonLayoutTest, MovedAndSavedControlsStandThereAfterTheSceneIsLoadedAgain) {
  OpenOptions();
  Drag(Control("but_jump"), {-120, 60});
  Drag(Control("joystick"), {80, -40});
  const eng::Vector2 jump = hud_layout::Position(Control("but_jump"));
  const eng::Vector2 stick = hud_layout::Position(Control("joystick"));
  // The jump button must really have left its scene place, or the comparison after the reload
  // would prove nothing.
  EXPECT_FALSE(Near(jump, {0.955f, 0.5f}));
  Press(options_->but_save);
  Press(options_->but_back);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  Reload();
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_jump")), jump));
  EXPECT_TRUE(Near(hud_layout::Position(Control("joystick")), stick));
  // The moved jump button still jumps where it now stands.
  EXPECT_TRUE(in_->but_jump->enabled());
}

TEST_F(ButtonLayoutTest, UnsavedMovesLastTheSceneOnly) {
  OpenOptions();
  Drag(Control("but_reload"), {-100, 0});
  const eng::Vector2 moved = hud_layout::Position(Control("but_reload"));
  Press(options_->but_back);
  // Leaving without saving does not put the control back; the move is lost when the scene is
  // loaded again.
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_reload")), moved));
  Reload();
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_reload")), {0.74f, 0.2f}));
}

TEST_F(ButtonLayoutTest, TheResetButtonRestoresThePlacesOfTheFirstOpeningAndSavesNothing) {
  OpenOptions();
  const eng::Vector2 first = hud_layout::Position(Control("but_run"));
  Drag(Control("but_run"), {150, 0});
  Press(options_->but_save);
  // The second drag comes after the save, so at the reset there are three different places: the
  // first, the saved and the current one.
  Drag(Control("but_run"), {0, 100});
  Press(options_->but_default);
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_run")), first));
  // The saved place still lies to the right of the first one, where the 150 pixel drag put it. The
  // reset has moved the control without touching the settings.
  EXPECT_GT(SavedSettings::GetFloat("but_runpos_x"), first.x + 0.05f);
}

TEST_F(ButtonLayoutTest, AfterResetSaveButtonTheNextSceneStartLeavesControlsAtTheirScenePlaces) {
  OpenOptions();
  Drag(Control("but_zoom"), {-90, -90});
  Press(options_->but_save);
  const eng::Vector2 moved = hud_layout::Position(Control("but_zoom"));
  windows_->ResetSaveButton();
  EXPECT_FALSE(SavedSettings::HasKey("but_zoom"));
  EXPECT_FALSE(SavedSettings::HasKey("but_zoompos_x"));
  // The place remembered as the default survives, while the saved position and its marker are
  // deleted.
  EXPECT_TRUE(SavedSettings::HasKey("but_zoomdef_pos_x"));
  // Clearing the settings leaves the control where it stands; the effect shows at the next scene
  // load.
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_zoom")), moved));
  Reload();
  EXPECT_TRUE(Near(hud_layout::Position(Control("but_zoom")), {0.87f, 0.57f}));
}

TEST_F(ButtonLayoutTest, TheStaticSwitchesActAtOnceAndTheSavedOnesAtTheNextStart) {
  OpenOptions();
  EXPECT_FALSE(options_->tumbler_fire->locked);
  EXPECT_TRUE(options_->tumbler_joystick->locked);
  Press(options_->tumbler_fire);
  Press(options_->tumbler_joystick);
  // A fire button counts as static when its largest radius does not exceed its smallest, leaving
  // it no room to move.
  EXPECT_LE(in_->but_fire->radius_max, in_->but_fire->radius_min);
  EXPECT_FALSE(in_->joystick->statical);
  Press(options_->but_save);
  EXPECT_EQ(SavedSettings::GetInt(hud_layout::kFireStatic), 1);
  EXPECT_EQ(SavedSettings::GetInt(hud_layout::kJoystickStatic), 0);
  Reload();
  EXPECT_LE(in_->but_fire->radius_max, in_->but_fire->radius_min);
  // The one fire setting covers the vehicle's fire button as well, which is checked here after the
  // reload.
  EXPECT_LE(in_->but_fire_veh->radius_max, in_->but_fire_veh->radius_min);
  EXPECT_FALSE(in_->joystick->statical);
}

TEST_F(ButtonLayoutTest, LeavingTheWindowByAnyRouteRestoresTheHud) {
  // Taken before the window is opened, this is the state that must come back, whether the scene
  // shows the car controls or not.
  const bool car_shown = in_->input_car->active_self();
  for (int to : {sc_windows::kHud, sc_windows::kMenu, sc_windows::kButtonOptions}) {
    OpenOptions();
    // Switching to the vehicle page swaps the two groups of controls, so leaving the window has
    // something to undo.
    Tap(options_->but_veh->rect.center());
    Step(4);
    EXPECT_TRUE(in_->input_car->active_self());
    EXPECT_FALSE(in_->input_man->active_self());
    windows_->OpenWindow(to);
    // On this route the options are opened while already open. The second opening must not take
    // the swapped controls for the state to restore.
    if (to == sc_windows::kButtonOptions) windows_->OpenWindow(sc_windows::kHud);
    windows_->OpenWindow(sc_windows::kHud);
    EXPECT_EQ(in_->input_car->active_self(), car_shown) << to;
    EXPECT_TRUE(in_->input_man->active_self()) << to;
    EXPECT_TRUE(in_->but_fire->enabled()) << to;
    EXPECT_TRUE(in_->joystick->enabled()) << to;
    EXPECT_FALSE(Control("but_jump").GetComponent<gui_move_button>()->enabled()) << to;
    EXPECT_TRUE(in_->but_jump->enabled()) << to;
  }
}

TEST_F(ButtonLayoutTest, TheOptionsOpenByThemselvesOncePerInstallationAndOnlyFromTheHud) {
  // The fixture's first play from the loadout window opened them; start a fresh installation.
  SavedSettings::DeleteKey(hud_layout::kOpened);
  windows_->OpenWindow(sc_windows::kMenu);
  windows_->OpenButtonOptions();
  EXPECT_EQ(windows_->window_index, sc_windows::kMenu);
  // A request made from the menu must not use up the single automatic opening, so the key stays
  // unset and the next call from the HUD still works.
  EXPECT_FALSE(SavedSettings::HasKey(hud_layout::kOpened));
  windows_->OpenWindow(sc_windows::kHud);
  windows_->OpenButtonOptions();
  EXPECT_EQ(windows_->window_index, sc_windows::kButtonOptions);
  windows_->OpenWindow(sc_windows::kHud);
  // The options have now opened once, so the same call from the HUD leaves the player there.
  windows_->OpenButtonOptions();
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

}  // namespace
}  // namespace windows_test
