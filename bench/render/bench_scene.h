#pragma once
// The view the render benchmarks share: a main camera looking down at the field and a sun.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace eng::bench {

inline void AddCameraAndSun(Scene& scene, bool shadows) {
  Object* cam = scene.CreateObject("Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 60, -70});
  cam->transform().set_rotation(Quaternion::Euler(40, 0, 0));
  cam->AddComponent<Camera>()->far_clip_plane = 400;
  Object* sun = scene.CreateObject("Sun");
  sun->transform().set_rotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>()->shadows = shadows ? LightShadows::kHard : LightShadows::kNone;
}

}  // namespace eng::bench
