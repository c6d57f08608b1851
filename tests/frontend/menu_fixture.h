#pragma once
// The shipped menu scene on a 1280 x 720 screen, headless: taps on its widgets by their laid-out
// rectangles, the saved settings in memory, and runs of the menu one after another on the same
// store.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/install.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "game_base/sc_info.h"
#include "gui/gui_button2.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"

namespace frontend_test {

constexpr float kW = 1280;
constexpr float kH = 720;
constexpr float kDt = 0.02f;

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllGameFolders();
    sc_info::gui_disabled = false;
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    eng::AppOptions options;
    options.width = static_cast<int>(kW);
    options.height = static_cast<int>(kH);
    eng::InstallGui(rt_.runtime(), options);
    rt_->GetSubsystem<eng::GuiSystem>()->SetBackend(std::make_unique<eng::RecordingGuiBackend>());
    rt_->MakeCurrent();
  }

  // Loads the menu scene again (a new menu start on the same store) and lets it start; with
  // `settle` its first window is on screen.
  void StartMenu(bool settle = true) {
    ASSERT_TRUE(rt_.LoadSceneFile("Menu"));
    Step(settle ? 32 : 2);
    menu_ = rt_->FindObjectOfType<sc_menu>();
    windows_ = rt_->FindObjectOfType<sc_menu_new>();
    ASSERT_NE(menu_, nullptr);
    ASSERT_NE(windows_, nullptr);
  }

  void Step(int frames = 1) { rt_.Step(frames, kDt); }
  // Past the 0.5 s window swap.
  void Settle() { Step(30); }

  // A tap in the middle of a laid-out widget, then the swap of the window it opens.
  template <class Widget>
  void Tap(const eng::Ref<Widget>& widget) {
    ASSERT_TRUE(widget) << "no such widget";
    const eng::Rect& r = widget.Get()->rect;
    TapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  void TapAt(float x, float y) {
    eng::InputScript& s = eng::test::NewScript(*input_);
    s.At(0).TouchDown(0, {x, kH - y});
    s.At(1).TouchUp(0, {x, kH - y});
    Step(3);
    Settle();
  }
  // From the first start's language window back to the main window.
  void LeaveLanguageWindow() {
    ASSERT_EQ(windows_->window_num, sc_menu_new::kLanguage);
    Tap(windows_->button_back_lang);
    ASSERT_EQ(windows_->window_num, sc_menu_new::kMain);
  }

  eng::SettingsStore& Store() { return rt_.settings(); }

  eng::test::TestRuntime rt_{7};
  eng::InputSystem* input_ = nullptr;
  sc_menu* menu_ = nullptr;
  sc_menu_new* windows_ = nullptr;
};

}  // namespace frontend_test
