#pragma once
// The rig both follow cameras hang their camera on: under the camera object, "camera_child"
// (offset and pitch), its first child (the distance), that one's first child (the camera, pulled
// in at obstacles), and "ray_point" where the obstacle test starts; the look input that a
// touch drag of this frame gives, and the turn that a captured mouse's move gives.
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

// Degrees a captured mouse's move of `pixels` this frame turns the view: yaw by x, pitch up by
// y. kMouseDegreesPerPixel at the default look sensitivity 50, in proportion to it (a negative
// one turns nothing), times `turn_factor` (the zoomed weapon view's slower turn). No clamp and
// no frame time: a move turns by as much however it is cut into frames.
inline constexpr float kMouseDegreesPerPixel = 0.1f;
inline constexpr float kDefaultSensitivity = 50;
eng::Vector2 MouseLookDegrees(const eng::Vector2& pixels, float sensitivity, float turn_factor);
