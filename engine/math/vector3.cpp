/*
 * Implements the Vector3 operations that go beyond plain component arithmetic. Slerp and
 * RotateTowards split their inputs into lengths and unit directions, get the angle and turning
 * plane from TurnBetween, rotate with TurnInPlane and then apply the new length. When an input is
 * too short to have a direction, or the two are parallel, they fall back to straight-line blending
 * or movement. AnyOrthogonal supplies a replacement where the input leaves the plane or tangent
 * undefined.
 */
#include "engine/math/vector3.h"

#include <ostream>

#include "engine/math/smooth_damp.h"

namespace eng {
namespace {

// Angle between unit vectors `from` and `to` and a unit vector orthogonal to `from` in their
// plane (zero when they are parallel, some orthogonal vector when they are opposite).
struct Turn {
  // In radians, from 0 to kPi; exactly 0 marks the parallel case that callers test for.
  float angle;
  Vector3 perp;
};

// Removes the part of `to` that lies along `from`; what is left has length sin(angle), and dot is
// cos(angle). Right to Up gives dot 0, rest (0, 1, 0) and an angle of pi/2.
Turn TurnBetween(const Vector3& from, const Vector3& to) {
  const float dot = Vector3::Dot(from, to);
  Vector3 rest = to - from * dot;
  rest -= from * Vector3::Dot(from, rest);  // rounding noise matters when nearly (anti)parallel
  const float s = rest.Magnitude();
  // Below this length the direction of rest is mostly rounding noise, so the sign of dot decides
  // between parallel and opposite.
  if (s < 1e-6f) {
    return dot > 0.0f ? Turn{0.0f, Vector3::Zero()}
                      : Turn{Mathf::kPi, Vector3::AnyOrthogonal(from)};
  }
  return {std::atan2(s, dot), rest / s};
}

// Rotates unit `from` by `angle` radians towards unit `perp`.
Vector3 TurnInPlane(const Vector3& from, const Vector3& perp, float angle) {
  return from * std::cos(angle) + perp * std::sin(angle);
}

}  // namespace

Vector3 Vector3::AnyOrthogonal(const Vector3& v) {
  const float ax = std::fabs(v.x);
  const float ay = std::fabs(v.y);
  const float az = std::fabs(v.z);
  Vector3 axis = Right();
  // The axis with the smallest component is furthest from parallel to v, which keeps the cross
  // product well away from zero. For (0, 0, 5) this picks Up and the result is (-1, 0, 0).
  if (ay <= ax && ay <= az) {
    axis = Up();
  } else if (az <= ax && az <= ay) {
    axis = Forward();
  }
  return Cross(v, axis).Normalized();
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float len_a = a.Magnitude();
  const float len_b = b.Magnitude();
  if (len_a < 1e-6f || len_b < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 ua = a / len_a;
  const Vector3 ub = b / len_b;
  const float len = len_a + (len_b - len_a) * t;
  const Turn turn = TurnBetween(ua, ub);
  // perp is zero for parallel directions, so a normalised blend stands in for the turn.
  if (turn.angle == 0.0f) return LerpUnclamped(ua, ub, t).Normalized() * len;
  return TurnInPlane(ua, turn.perp, turn.angle * t) * len;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float max_delta) {
  const Vector3 to = target - current;
  const float sq_dist = to.SqrMagnitude();
  if (sq_dist == 0.0f || (max_delta >= 0.0f && sq_dist <= max_delta * max_delta)) return target;
  return current + to / std::sqrt(sq_dist) * max_delta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target,
                               float max_radians_delta, float max_magnitude_delta) {
  const float len_cur = current.Magnitude();
  const float len_tgt = target.Magnitude();
  if (len_cur < 1e-6f || len_tgt < 1e-6f) {
    return MoveTowards(current, target, max_magnitude_delta);
  }
  const Vector3 ucur = current / len_cur;
  const Vector3 utgt = target / len_tgt;
  const Turn turn = TurnBetween(ucur, utgt);
  if (turn.angle == 0.0f) return MoveTowards(current, target, max_magnitude_delta);
  // A negative delta turns away, but never past the opposite direction.
  const float step = Mathf::Clamp(max_radians_delta, turn.angle - Mathf::kPi, turn.angle);
  // With 60 degrees between the inputs, step is limited to -120..60 degrees.
  const Vector3 dir = TurnInPlane(ucur, turn.perp, step);
  return dir * Mathf::MoveTowards(len_cur, len_tgt, max_magnitude_delta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smooth_time, float max_speed, float delta_time) {
  return SmoothDampVector(current, target, velocity, smooth_time, max_speed, delta_time);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  if (from.SqrMagnitude() * to.SqrMagnitude() < 1e-30f) return 0.0f;
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

// axis affects only the sign. Forward to Right has a cross product along +Y, so about Up the
// result is +90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& on_normal) {
  const float sq = Dot(on_normal, on_normal);
  // Guards the division; ProjectOnPlane then returns v unchanged.
  if (sq < std::numeric_limits<float>::min()) return Zero();
  return on_normal * (Dot(v, on_normal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& plane_normal) {
  return v - Project(v, plane_normal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float max_length) {
  const float sq = v.SqrMagnitude();
  if (sq > max_length * max_length) return v / std::sqrt(sq) * max_length;
  return v;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = normal.Normalized();
  // Normalized returns an exact zero for short input, so comparing with 0 is reliable.
  if (normal.SqrMagnitude() == 0.0f) normal = Right();
  tangent = (tangent - normal * Dot(normal, tangent)).Normalized();
  if (tangent.SqrMagnitude() == 0.0f) tangent = AnyOrthogonal(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  OrthoNormalize(normal, tangent);
  binormal =
      (binormal - normal * Dot(normal, binormal) - tangent * Dot(tangent, binormal)).Normalized();
  // A zero here means binormal lay in the plane of the other two, whose cross product already has
  // unit length. Otherwise binormal keeps the side it came in on.
  if (binormal.SqrMagnitude() == 0.0f) binormal = Cross(normal, tangent);
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace eng
