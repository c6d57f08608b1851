#pragma once
// Widgets on a headless 1280 x 720 screen: scripted touches in, the recorded draw list out.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "game_base/sc_info.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"

namespace gui_test {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr float kDt = 0.02f;

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(kW, kH);
    sc_info::gui_disabled = false;
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    gui_ = rt_->AddSubsystem(std::make_unique<eng::GuiSystem>());
    auto backend = std::make_unique<eng::RecordingGuiBackend>();
    backend_ = backend.get();
    gui_->SetBackend(std::move(backend));
    Script();
  }
  void TearDown() override { sc_info::gui_disabled = false; }

  // A fresh touch script, counting frames from the next step.
  eng::InputScript& Script() {
    script_ = &eng::test::NewScript(*input_);
    return *script_;
  }

  // A widget on its own object, placed by local position and scale.
  template <class T>
  T* Make(const eng::Vector2& position, const eng::Vector2& scale = {0.1f, 0.1f}) {
    T* widget = rt_.CreateWith<T>(std::string(T::kTypeName));
    widget->transform().set_local_position({position.x, position.y, 0});
    widget->transform().set_local_scale({scale.x, scale.y, 1});
    return widget;
  }

  // A plain picture of that size, known by `path`.
  std::string Picture(const std::string& path, int w = 4, int h = 4) {
    rt_->resources().Add<eng::GuiTexture>(path, eng::GuiTexture::Solid(eng::Color::White(), w, h));
    return path;
  }

  void Step(int frames = 1) { rt_.Step(frames, kDt); }
  const eng::GuiDrawList& Drawn() const { return backend_->last(); }

  eng::test::TestRuntime rt_;
  eng::InputSystem* input_ = nullptr;
  eng::InputScript* script_ = nullptr;
  eng::GuiSystem* gui_ = nullptr;
  eng::RecordingGuiBackend* backend_ = nullptr;
};

// A screen point (y down) as the platform reports it (y up).
inline eng::Vector2 At(float x, float y) {
  return {x, static_cast<float>(kH) - y};
}

}  // namespace gui_test
