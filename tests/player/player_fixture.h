#pragma once
// A small scene for the player controller and the game camera: a camera rig, a controller, a
// stand-in window manager with HUD controls, a stand-in world registry and one plain character.
#include <memory>

#include <gtest/gtest.h>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"

namespace player_test {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_test::RegisterCharacters();
    eng::Screen::SetSize(kWidth, kHeight);
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    SetScript();
    physics_ = rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    game_ = rt_.CreateWith<FakeWorld>("Game");
    windows_ = rt_.CreateWith<FakeWindows>("Windows");
    player_ = rt_.CreateWith<sc_player>("Player");
    player_->drink_effect = 0;
    player_->script_game = game_;
    player_->script_windows = windows_;
    game_->script_player = player_;
    camera_ = CreateCamera();
    player_->script_camera = camera_;
    game_->script_camera = camera_;
    man_ = CreateMan("Man", {0, 0, 0});
  }

  // A fresh input script, counting frames from the next step.
  eng::InputScript& SetScript() {
    script_ = &eng::test::NewScript(*input_);
    return *script_;
  }

  sc_camera_new* CreateCamera() {
    eng::Object* root = rt_.CreateObject("Camera");
    eng::Object* child = rt_.CreateObject("camera_child");
    child->transform().SetParent(&root->transform(), false);
    eng::Object* arm = rt_.CreateObject("arm");
    arm->transform().SetParent(&child->transform(), false);
    eng::Object* eye = rt_.CreateObject("eye");
    eye->transform().SetParent(&arm->transform(), false);
    eye->AddComponent<eng::Camera>();
    eng::Object* ray = rt_.CreateObject("ray_point");
    ray->transform().SetParent(&root->transform(), false);
    auto* camera = root->AddComponent<sc_camera_new>();
    camera->type = Presets();
    camera->man_camera = {3, 1};
    camera->script_player = player_;
    camera->script_game = game_;
    camera->SetType(3);
    return camera;
  }

  // 0 no target, 1 first person, 2 aim zoom, 3 third person; 11 and 14 as third person.
  static std::vector<ClassCameraTypeNew> Presets() {
    std::vector<ClassCameraTypeNew> presets(15);
    for (ClassCameraTypeNew& p : presets) {
      p.zoom = 60;
      p.height = 1.6f;
      p.distance = -3;
    }
    presets[1].type = ClassCameraTypeNew::EnumCameraType::fps;
    presets[1].distance = 0;
    presets[1].height = 0;
    return presets;
  }

  sc_man* CreateMan(const std::string& name, const eng::Vector3& at) {
    sc_man* man = rt_.CreateWith<sc_man>(name);
    man->transform().set_position(at);
    game_->man.push_back(man);
    return man;
  }

  void Step(int frames = 1) { rt_.Step(frames, 0.02f); }

  eng::test::TestRuntime rt_;
  eng::InputSystem* input_ = nullptr;
  eng::InputScript* script_ = nullptr;
  eng::PhysicsWorld* physics_ = nullptr;
  FakeWorld* game_ = nullptr;
  FakeWindows* windows_ = nullptr;
  sc_player* player_ = nullptr;
  sc_camera_new* camera_ = nullptr;
  sc_man* man_ = nullptr;
};

// Screen point with y from the top, as the touch list reports it (y up).
inline eng::Vector2 TouchAt(float x, float y_from_top) {
  return {x, kHeight - y_from_top};
}

}  // namespace player_test
