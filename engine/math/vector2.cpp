#include "engine/math/vector2.h"

#include <ostream>

namespace eng {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float max_delta) {
  const Vector2 to = target - current;
  const float sq_dist = to.SqrMagnitude();
  if (sq_dist == 0.0f || (max_delta >= 0.0f && sq_dist <= max_delta * max_delta)) return target;
  return current + to / std::sqrt(sq_dist) * max_delta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float max_length) {
  const float sq = v.SqrMagnitude();
  if (sq > max_length * max_length) return v / std::sqrt(sq) * max_length;
  return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  if (from.SqrMagnitude() * to.SqrMagnitude() < 1e-30f) return 0.0f;
  const float cross = from.x * to.y - from.y * to.x;
  return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smooth_time, float max_speed, float delta_time) {
  if (!(delta_time > 0.0f)) return current;
  smooth_time = Mathf::Max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector2 change = ClampMagnitude(current - target, max_speed * smooth_time);
  const Vector2 clamped_target = current - change;
  const Vector2 temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * decay;
  Vector2 output = clamped_target + (change + temp) * decay;
  // Do not pass the original target.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Zero();
  }
  return output;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace eng
