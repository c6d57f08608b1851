#include "city/free_fly_camera.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace {

// Reads "x,y,z,pitch,yaw"; false when the text does not hold five numbers.
bool ParsePose(const char* text, eng::Vector3* position, float* pitch, float* yaw) {
  float x = 0, y = 0, z = 0, p = 0, w = 0;
  if (!text || std::sscanf(text, "%f,%f,%f,%f,%f", &x, &y, &z, &p, &w) != 5) return false;
  *position = {x, y, z};
  *pitch = p;
  *yaw = w;
  return true;
}

}  // namespace

void FreeFlyCamera::Awake() {
  const eng::Vector3 euler = transform().euler_angles();
  pitch_ = euler.x > 180 ? euler.x - 360 : euler.x;
  yaw_ = euler.y;
  if (!use_start_pose_env) return;
  eng::Vector3 position;
  if (ParsePose(std::getenv("VANTRELL_CAMERA"), &position, &pitch_, &yaw_)) {
    transform().SetPositionAndRotation(position, eng::Quaternion::Euler({pitch_, yaw_, 0}));
  }
}

void FreeFlyCamera::Update() {
  const float dt = runtime().time().delta_time();
  if (eng::Input::GetMouseButton(1)) {
    yaw_ += eng::Input::GetAxis("Mouse X") * look_speed;
    pitch_ = eng::Mathf::Clamp(pitch_ - eng::Input::GetAxis("Mouse Y") * look_speed, -89.f, 89.f);
    transform().set_rotation(eng::Quaternion::Euler({pitch_, yaw_, 0}));
  }
  eng::Vector3 move;
  if (eng::Input::GetKey("w")) move = move + eng::Vector3::Forward();
  if (eng::Input::GetKey("s")) move = move - eng::Vector3::Forward();
  if (eng::Input::GetKey("d")) move = move + eng::Vector3::Right();
  if (eng::Input::GetKey("a")) move = move - eng::Vector3::Right();
  if (eng::Input::GetKey("e")) move = move + eng::Vector3::Up();
  if (eng::Input::GetKey("q")) move = move - eng::Vector3::Up();
  if (move.SqrMagnitude() <= 0) return;
  const bool fast = eng::Input::GetKey("left shift") || eng::Input::GetKey("right shift");
  const float step = speed * (fast ? fast_factor : 1) * dt;
  transform().set_position(transform().position() +
                           transform().TransformDirection(move.Normalized()) * step);
}

void FreeFlyCamera::Reflect(eng::TypeBuilder<FreeFlyCamera>& t) {
  t.Field("speed", &FreeFlyCamera::speed);
  t.Field("fast_factor", &FreeFlyCamera::fast_factor);
  t.Field("look_speed", &FreeFlyCamera::look_speed);
  t.Field("use_start_pose_env", &FreeFlyCamera::use_start_pose_env);
}
