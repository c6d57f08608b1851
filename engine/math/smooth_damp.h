#pragma once
// The spring behind Vector2::SmoothDamp and Vector3::SmoothDamp: critically damped towards the
// target, at most `max_speed` fast, and never past the target.
#include "engine/math/mathf.h"

namespace eng {

template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smooth_time,
                   float max_speed, float delta_time) {
  if (!(delta_time > 0.0f)) return current;
  smooth_time = Mathf::Max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = V::ClampMagnitude(current - target, max_speed * smooth_time);
  const V clamped_target = current - change;
  const V temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * decay;
  V output = clamped_target + (change + temp) * decay;
  // Do not pass the original target.
  if (V::Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = V::Zero();
  }
  return output;
}

}  // namespace eng
