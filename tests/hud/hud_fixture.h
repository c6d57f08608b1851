#pragma once
// A map scene played offline through its HUD on a 1280 x 720 screen: scripted touches (and the
// mouse, which acts as a touch) in, the player's character and the recorded draw list out.
#include <memory>

#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/app/app.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/install.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"
#include "windows/sc_windows.h"

namespace hud_test {

constexpr int kW = 1280;
constexpr int kH = 720;

class HudFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllGameFolders();
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    eng::AppOptions options;
    options.width = kW;
    options.height = kH;
    eng::InstallGui(rt_.runtime(), options);
    auto backend = std::make_unique<eng::RecordingGuiBackend>();
    backend_ = backend.get();
    rt_->GetSubsystem<eng::GuiSystem>()->SetBackend(std::move(backend));
    rt_->MakeCurrent();
    rt_.settings().SetInt("multyplayer", 0);
    rt_.settings().SetInt("bot_count", 0);
    ASSERT_TRUE(rt_.LoadSceneFile("Yard"));
    Step(40);
    player_ = rt_->FindObjectOfType<sc_player>();
    ASSERT_NE(player_, nullptr);
    if (!enter_play_) return;
    PlayFromLoadout();
    man_ = player_->script_man.Get();
    ASSERT_NE(man_, nullptr);
    in_ = player_->class_input();
    ASSERT_NE(in_, nullptr);
  }

  // The round opens the loadout window; its play button spawns the player as it stands.
  void PlayFromLoadout() {
    if (game_test::EnterPlay(rt_.runtime())) Step(2);
  }

  eng::InputScript& Script() { return eng::test::NewScript(*input_); }
  void Step(int frames = 1) { rt_.Step(frames, 0.02f); }
  // A screen point (y down) as the platform reports it (y up).
  static eng::Vector2 At(const eng::Vector2& screen) { return {screen.x, kH - screen.y}; }
  // A tap on a screen point: down now, up two frames later.
  void Tap(const eng::Vector2& screen) {
    eng::InputScript& s = Script();
    s.At(0).TouchDown(0, At(screen));
    s.At(2).TouchUp(0, At(screen));
  }

  // Whether SetUp leaves the loadout window by its play button.
  bool enter_play_ = true;
  eng::test::TestRuntime rt_{5};
  eng::InputSystem* input_ = nullptr;
  eng::RecordingGuiBackend* backend_ = nullptr;
  sc_player* player_ = nullptr;
  sc_man* man_ = nullptr;
  ClassInput* in_ = nullptr;
};

}  // namespace hud_test
