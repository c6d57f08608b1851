/*
 * Finds the camera rig's parts by walking down from the camera object, and turns touch drags and
 * mouse moves into look values without keeping any state.
 */
#include "characters/camera/camera_rig.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace {
// Passes null through, so a break in the chain leaves every later link null instead of crashing;
// callers test the parts they use.
eng::Transform* FirstChild(const eng::Transform* t) {
  return t && t->child_count() > 0 ? t->GetChild(0) : nullptr;
}
}  // namespace

CameraRig FindCameraRig(const eng::Transform& self) {
  CameraRig rig;
  rig.children = self.Find("camera_child");
  rig.ray_point = self.Find("ray_point");
  rig.transform = FirstChild(rig.children);
  rig.main_transform = FirstChild(rig.transform);
  rig.camera =
      rig.main_transform ? rig.main_transform->object().GetComponent<eng::Camera>() : nullptr;
  return rig;
}

eng::Vector2 TouchLookInput(const eng::Vector3& rotation) {
  // At least 1, so a screen without a size does not divide by zero.
  const float w = static_cast<float>(std::max(1, eng::Screen::width()));
  const float h = static_cast<float>(std::max(1, eng::Screen::height()));
  // On a 1000 x 500 screen a drag of (3, 4) pixels gives (1.2, 0.8).
  return {std::clamp(rotation.x * 400 / w, -2.0f, 2.0f),
          std::clamp(rotation.y * 100 / h, -2.0f, 2.0f)};
}

eng::Vector2 MouseLookDegrees(const eng::Vector2& pixels, float sensitivity, float turn_factor) {
  // Sensitivity 100 with a turn factor of 0.5 gives 0.1 degrees per pixel.
  const float k =
      kMouseDegreesPerPixel * std::max(0.0f, sensitivity) / kDefaultSensitivity * turn_factor;
  return pixels * k;
}
