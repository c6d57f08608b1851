/*
 * Eases a value or an angle towards a target over repeated calls, with the caller keeping
 * `velocity` between them.
 */
#include "engine/math/mathf.h"

namespace eng::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed,
                 float delta_time) {
  // Written as a negation so that NaN is turned away too.
  if (!(delta_time > 0.0f)) return current;
  smooth_time = Max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float original_target = target;
  const float max_change = max_speed * smooth_time;
  // Limits the distance the spring sees; an infinite max_speed leaves it whole.
  const float change = Clamp(current - target, -max_change, max_change);
  target = current - change;
  const float temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Do not pass the original target.
  if ((original_target - current > 0.0f) == (output > original_target)) {
    output = original_target;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time,
                      float max_speed, float delta_time) {
  // Puts the target on the short way round: 350 to 10 becomes 370, so the result may pass 360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smooth_time, max_speed, delta_time);
}

}  // namespace eng::Mathf
