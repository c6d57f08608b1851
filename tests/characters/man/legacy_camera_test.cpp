// The older follow camera and the first-person anchor camera follow their targets.
#include <gtest/gtest.h>

#include "characters/camera/sc_camera.h"
#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "tests/characters/man_fixture.h"

namespace {

// These tests load one scene holding a follow rig, its target and an anchor camera, then step the
// runtime and judge the cameras by where they end up. SetUp finds the rig and the target once;
// both raw pointers belong to the loaded scene. Each test steps a frame or more after a change,
// because the cameras move during frames and not in the setters.
class LegacyCameraTest : public ManSceneTest {
 protected:
  LegacyCameraTest() : ManSceneTest(1) {}
  void SetUp() override {
    Load(std::string("{\"format\": 1, \"objects\": [") + std::string(kManSceneWorld) + R"(,
      {"name": "Target", "position": [0, 0, 0]},
      {"name": "Rig", "position": [0, 0, -20], "components": [
        {"type": "sc_camera", "fields": {"target": {"ref": "Target"},
          "camera_type_man": [{"distance": -4, "height": 2, "flang": 0.5},
                              {"distance": -8, "height": 3, "look": 1, "look_angle": [10, 0, 0]}],
          "camera_type_vehicle": [{"distance": -9}]}}],
        "children": [{"name": "camera_child", "children": [{"name": "pivot", "children": [
          {"name": "Camera", "components": [{"type": "Camera"}]}]}]}]},
      {"name": "Anchor", "components": [{"type": "sc_fps_camera"}]}]})");
    rig_ = rt_->Find("Rig")->GetComponent<sc_camera>();
    target_ = &rt_->Find("Target")->transform();
  }
  sc_camera* rig_ = nullptr;
  eng::Transform* target_ = nullptr;
};

TEST_F(LegacyCameraTest, TheRigGlidesAfterItsTargetAndTakesThePresetOffsets) {
  rt_.Step(1);
  ASSERT_NE(rig_->main_camera.Get(), nullptr);
  for (const eng::Vector3 at : {eng::Vector3{0, 0, 0}, eng::Vector3{15, 0, 30}}) {
    target_->set_position(at);
    // Measured after the target has jumped but before a frame runs, so it is the whole gap to
    // close. On the second pass the rig has settled near the origin, and the gap is about 33.5,
    // the length of (15, 0, 30).
    const float start = (rig_->transform().position() - at).Magnitude();
    rt_.Step(3);
    const float gliding = (rig_->transform().position() - at).Magnitude();
    EXPECT_GT(gliding, 0.1f);  // on its way, not there at once
    EXPECT_LT(gliding, start);
    rt_.Step(150);
    EXPECT_LT((rig_->transform().position() - at).Magnitude(), 0.05f);
  }
  EXPECT_NEAR(rig_->camera_children->local_position().y, 2, 0.01f);
  EXPECT_NEAR(rig_->camera_transform->local_position().z, -4, 0.01f);
}

TEST_F(LegacyCameraTest, PresetsWrapAndALookOnePresetCopiesTheTargetsTurn) {
  rt_.Step(1);
  rig_->NextCamera(false, 0);
  EXPECT_EQ(rig_->index, 1);
  target_->set_euler_angles({0, 70, 0});
  rt_.Step(2);
  EXPECT_NEAR(rig_->transform().euler_angles().y, 70, 0.5f);
  EXPECT_NEAR(rig_->camera_children->local_euler_angles().x, 10, 0.5f);
  rig_->NextCamera(false, 0);  // past the end: the first again
  EXPECT_EQ(rig_->index, 0);
  // The vehicle list holds a single preset, so entry 5 does not exist. The index was 0 already;
  // only the distance of -9 proves that the vehicle list was used.
  rig_->NextCameraVehicle(true, 5);  // no such entry: the first
  EXPECT_EQ(rig_->index, 0);
  EXPECT_FLOAT_EQ(rig_->camera_type.distance, -9);
}

TEST_F(LegacyCameraTest, TheFirstPersonCameraSitsOnTheCharactersCameraAnchor) {
  sc_man* man = Spawn({3, 0, 4});
  ASSERT_NE(man, nullptr);
  ASSERT_NE(man->cam_point.Get(), nullptr);
  auto* fps = rt_->Find("Anchor")->GetComponent<sc_fps_camera>();
  fps->script_man = man;
  man->transform().set_euler_angles({0, 40, 0});
  rt_.Step(2);
  // Compared with the anchor itself, because its offset comes from the character template.
  EXPECT_LT((fps->transform().position() - man->cam_point->position()).Magnitude(), 1e-3f);
  EXPECT_NEAR(fps->transform().euler_angles().y, man->cam_point->euler_angles().y, 0.01f);
}

}  // namespace
