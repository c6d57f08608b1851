// The spawn point choice on a map with control points, offline in the control point mode: the
// opening keeps the choice on a point of the player's team, a tap on the map picks the own
// point nearest to it, the bottom eighth is left to the controls, and the continue button
// spawns the player at the chosen point.
#include <gtest/gtest.h>

#include <memory>

#include "characters/sc_man.h"
#include "engine/app/app.h"
#include "engine/gui/install.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/sc_controll_point.h"
#include "game/sc_net_work.h"
#include "gui/gui_button2.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"
#include "windows/sc_windows.h"
#include "windows/win_spawn.h"

namespace windows_test {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class SpawnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllGameFolders();
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    eng::AppOptions options;
    options.width = kW;
    options.height = kH;
    eng::InstallGui(rt_.runtime(), options);
    rt_->MakeCurrent();
    rt_.settings().SetInt("multyplayer", 0);
    rt_.settings().SetInt("bot_count", 0);
    rt_.settings().SetInt("mod", static_cast<int>(WorldRules::EnumMod::CapturePoint));
    ASSERT_TRUE(rt_.LoadSceneFile("Airfield"));
    Step(1);
    net_ = rt_->FindObjectOfType<sc_net_work>();
    ASSERT_NE(net_, nullptr);
    ASSERT_EQ(net_->type_mod, WorldRules::EnumMod::CapturePoint);
    ASSERT_GE(net_->controll_point.size(), 4u);
    windows_ = dynamic_cast<sc_windows*>(net_->script_windows.Get());
    // The first spawn waits for the respawn timer, which opens the loadout.
    for (int i = 0; i < 1000 && windows_->window_index != sc_windows::kLoadout; ++i) Step(1);
    ASSERT_EQ(windows_->window_index, sc_windows::kLoadout);
    net_->player_current_info.team = 0;
  }
  void Step(int frames = 1) { rt_.Step(frames, 0.02f); }
  void Hold(std::initializer_list<int> teams) {
    int i = 0;
    for (int team : teams) net_->controll_point[i++]->current_team = team;
  }
  win_spawn& Open() {
    windows_->OpenWindow(sc_windows::kSpawn);
    Step(1);
    return *rt_->FindObjectOfType<win_spawn>();
  }
  // Where point `i` shows on the screen, y down.
  eng::Vector2 OnScreen(win_spawn& w, int i) {
    const eng::Vector3 at =
        w.main_camera->WorldToScreenPoint(net_->controll_point[i]->transform().position());
    return {at.x, kH - at.y};
  }
  void Tap(const eng::Vector2& screen) {
    eng::InputScript& s = eng::test::NewScript(*input_);
    s.At(0).TouchDown(0, {screen.x, kH - screen.y});
    s.At(2).TouchUp(0, {screen.x, kH - screen.y});
    Step(4);
  }

  eng::test::TestRuntime rt_{5};
  eng::InputSystem* input_ = nullptr;
  sc_net_work* net_ = nullptr;
  sc_windows* windows_ = nullptr;
};

TEST_F(SpawnWindowTest, OpeningMovesTheChoiceToAPointOfTheTeamAndLeavesItWhenTheTeamHoldsNone) {
  struct Case {
    std::initializer_list<int> teams;
    int current;
    int expected;
  };
  for (const Case& c : {Case{{1, 0, 0, -1}, 0, 1}, Case{{1, 0, 0, -1}, 2, 2},
                        Case{{1, 1, -1, -1}, 3, 3}}) {
    Hold(c.teams);
    net_->current_point = c.current;
    Open();
    EXPECT_EQ(net_->current_point, c.expected) << c.current;
    windows_->DefaultWindow();
  }
}

TEST_F(SpawnWindowTest, ATapPicksTheNearestOwnPointAndTheBottomEighthIsLeftAlone) {
  Hold({0, 1, 0, 0});
  net_->current_point = 0;
  win_spawn& w = Open();
  ASSERT_NE(w.main_camera.Get(), nullptr);
  Tap(OnScreen(w, 2));
  EXPECT_EQ(net_->current_point, 2);
  // A tap by another team's point picks the own point nearest to it.
  Tap(OnScreen(w, 1));
  EXPECT_NE(net_->current_point, 1);
  net_->current_point = 3;
  // Beside the continue button, which lies in that eighth too.
  Tap({kW * 0.1f, kH - 20.0f});
  EXPECT_EQ(net_->current_point, 3);
  // The marker stands on the chosen point.
  EXPECT_LT(eng::Vector3::Distance(w.spawn_point->transform().position(),
                                   net_->controll_point[3]->transform().position()),
            0.01f);
  // With no point of the team the choice falls to point 0.
  Hold({1, -1, -1, -1, -1});
  Tap(OnScreen(w, 2));
  EXPECT_EQ(net_->current_point, 0);
}

TEST_F(SpawnWindowTest, ContinueSpawnsThePlayerAtTheChosenPoint) {
  Hold({0, 1, 0, -1});
  win_spawn& w = Open();
  Tap(OnScreen(w, 2));
  ASSERT_EQ(net_->current_point, 2);
  w.but_continue->down_pressed = true;
  Step(3);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  ASSERT_NE(net_->script_man.Get(), nullptr);
  EXPECT_LT(eng::Vector3::Distance(net_->script_man->transform().position(),
                                   net_->controll_point[2]->transform().position()),
            8.0f);
  EXPECT_FALSE(w.object().active_self());
}

}  // namespace
}  // namespace windows_test
