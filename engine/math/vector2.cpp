/*
 * Holds the Vector2 routines that need roots, angles or the shared damping template. They keep no
 * state of their own; SmoothDamp carries motion between calls through the caller's velocity.
 */
#include "engine/math/vector2.h"

#include <ostream>

#include "engine/math/smooth_damp.h"

namespace eng {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float max_delta) {
  const Vector2 to = target - current;
  const float sq_dist = to.SqrMagnitude();
  // The zero test also avoids dividing by zero when max_delta is negative, which moves away from
  // the target.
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
  // atan2 needs no unit inputs and stays accurate near 0 and 180 degrees, where acos would lose
  // precision.
  return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smooth_time, float max_speed, float delta_time) {
  return SmoothDampVector(current, target, velocity, smooth_time, max_speed, delta_time);
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace eng
