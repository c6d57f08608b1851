// The controller and the camera rig as scene data describe them.
#include <gtest/gtest.h>

#include "characters/register_types.h"
#include "characters/sc_camera_new.h"
#include "characters/sc_player.h"
#include "engine/render/camera.h"
#include "tests/harness/harness.h"

namespace {

// Player and Camera refer to each other by name, and Player comes first, so its reference points
// to an object further down. The current index 1 selects the preset named third, not the first
// entry.
constexpr const char* kScene = R"({
  "format": 1,
  "objects": [
    {"name": "Player", "components": [{"type": "sc_player", "fields": {
      "player_speed": 7, "drink_effect": 0, "script_camera": {"ref": "Camera"}}}]},
    {"name": "Camera", "components": [{"type": "sc_camera_new", "fields": {
      "current_index": 1, "man_camera": [1, 0], "script_player": {"ref": "Player"},
      "type": [
        {"name": "none", "zoom": 60, "distance": -4},
        {"name": "third", "type": "tps", "raycast": true, "zoom": 55, "height": 1.5,
         "flang": 0.4, "distance": -3, "rotate_speed": 40, "rotate_angle": [10, 0, 0]}]}}],
     "children": [
       {"name": "camera_child", "children": [{"name": "arm", "children": [
         {"name": "eye", "components": [{"type": "Camera"}], "children": [{"name": "weapon"}]}]}]},
       {"name": "ray_point"}]}
  ]
})";

TEST(SceneRigTest, PresetsAndRigComeFromSceneData) {
  eng::test::TestRuntime rt;
  // Types are registered before loading, because the scene names its components by type string.
  RegisterCharactersTypes();
  eng::Register<eng::Camera>();
  ASSERT_TRUE(rt.LoadScene(kScene));
  auto* camera = rt->FindObjectOfType<sc_camera_new>();
  auto* player = rt->FindObjectOfType<sc_player>();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->script_camera.Get(), camera);
  EXPECT_FLOAT_EQ(player->player_speed, 7);
  // No field in the scene sets main_camera or weapon, so the rig has to find them among its
  // children: eye carries the Camera component and weapon hangs below it.
  ASSERT_NE(camera->main_camera, nullptr);
  ASSERT_NE(camera->weapon, nullptr);
  EXPECT_EQ(camera->current_index, 1);
  // Preset 1 must have been applied to current_type, including its nested values such as the 10
  // degree tilt.
  EXPECT_EQ(camera->current_type.name, "third");
  EXPECT_TRUE(camera->current_type.raycast);
  EXPECT_FLOAT_EQ(camera->current_type.rotate_angle.x, 10);
  EXPECT_EQ(camera->man_camera, (std::vector<int>{1, 0}));
}

}  // namespace
