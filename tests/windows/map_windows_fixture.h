#pragma once
// A map scene's windows under test: the HUD fixture with sound (the windows play their clicks),
// the game manager, the window manager and the world registry found and checked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/hud/hud_fixture.h"
#include "windows/sc_windows.h"

namespace windows_test {

class MapWindowsFixture : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    HudFixture::SetUp();
    net_ = rt_->FindObjectOfType<sc_net_work>();
    windows_ = rt_->FindObjectOfType<sc_windows>();
    game_ = sc_game::Find();
    ASSERT_NE(net_, nullptr);
    ASSERT_NE(windows_, nullptr);
    ASSERT_NE(game_, nullptr);
  }

  sc_net_work* net_ = nullptr;
  sc_windows* windows_ = nullptr;
  sc_game* game_ = nullptr;
};

}  // namespace windows_test
