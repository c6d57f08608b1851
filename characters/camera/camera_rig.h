#pragma once
// The rig both follow cameras hang their camera on: under the camera object, "camera_child"
// (offset and pitch), its first child (the distance), that one's first child (the camera, pulled
// in at obstacles), and "ray_point" where the obstacle test starts; and the look input that a
// touch drag of this frame gives.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

struct CameraRig {
  eng::Transform* children = nullptr;
  eng::Transform* transform = nullptr;
  eng::Transform* main_transform = nullptr;
  eng::Transform* ray_point = nullptr;
  eng::Camera* camera = nullptr;
};

CameraRig FindCameraRig(const eng::Transform& self);

// The drag `rotation` (pixels) as look input, scaled to the screen and clamped to -2..2.
eng::Vector2 TouchLookInput(const eng::Vector3& rotation);
