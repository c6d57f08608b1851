/*
 * Keeps pitch and yaw as its own angles, read once from the transform in Awake, and rebuilds the
 * rotation from them while the mouse turns it. Update turns before it moves, so a step follows the
 * view of the same frame.
 */
#include "city/free_fly_camera.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

void FreeFlyCamera::Awake() {
  const eng::Vector3 euler = transform().euler_angles();
  // Brings the angle into the signed range the clamp in Update works with: 350 becomes -10.
  pitch_ = euler.x > 180 ? euler.x - 360 : euler.x;
  yaw_ = euler.y;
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
  // Opposite keys cancel to zero, which has no direction to normalize.
  if (move.SqrMagnitude() <= 0) return;
  const bool fast = eng::Input::GetKey("left shift") || eng::Input::GetKey("right shift");
  // With the defaults and dt 0.02, shift gives 20 * 4 * 0.02 = 1.6 metres; normalizing keeps
  // diagonals at that length.
  const float step = speed * (fast ? fast_factor : 1) * dt;
  transform().set_position(transform().position() +
                           transform().TransformDirection(move.Normalized()) * step);
}

void FreeFlyCamera::Reflect(eng::TypeBuilder<FreeFlyCamera>& t) {
  t.Field("speed", &FreeFlyCamera::speed);
  t.Field("fast_factor", &FreeFlyCamera::fast_factor);
  t.Field("look_speed", &FreeFlyCamera::look_speed);
}
