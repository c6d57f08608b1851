#include "engine/math/quaternion.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace eng {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kRad2DegD = 180.0 / kPiD;
constexpr double kDeg2RadD = kPiD / 180.0;
// Below this ratio of the two Euler half-planes the pose counts as gimbal locked.
constexpr double kGimbalRatio = 2e-6;

// Degrees wrapped into [0, 360).
float WrapDegrees(double radians) {
  double deg = std::fmod(radians * kRad2DegD, 360.0);
  if (deg < 0.0) deg += 360.0;
  const float out = static_cast<float>(deg + 0.0);
  return out >= 360.0f ? 0.0f : out;
}

// Quaternion of the rotation whose columns are the orthonormal basis r, u, f.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  const float m00 = r.x, m10 = r.y, m20 = r.z;
  const float m01 = u.x, m11 = u.y, m21 = u.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

Quaternion Scaled(const Quaternion& q, float s) {
  return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Added(const Quaternion& a, const Quaternion& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

}  // namespace

Quaternion Quaternion::Euler(float x_deg, float y_deg, float z_deg) {
  const double hx = x_deg * kDeg2RadD * 0.5;
  const double hy = y_deg * kDeg2RadD * 0.5;
  const double hz = z_deg * kDeg2RadD * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // Expanded AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
  return {static_cast<float>(cy * sx * cz + sy * cx * sz),
          static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz),
          static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

// With half angles hx, hy, hz and P = hy + hz, D = hy - hz the Euler product gives
//   w + x = (cos hx + sin hx) cos D,   y - z = (cos hx + sin hx) sin D,
//   w - x = (cos hx - sin hx) cos P,   y + z = (cos hx - sin hx) sin P,
// so every quaternion splits exactly into x in [-90, 90], y = P + D and z = P - D. Near x = +90
// only D matters (near -90 only P); P (or D) is then set so that z = 0.
Vector3 Quaternion::EulerAngles() const {
  const double qw = w, qx = x, qy = y, qz = z;
  const double a = std::hypot(qw + qx, qy - qz);
  const double b = std::hypot(qw - qx, qy + qz);
  if (a == 0.0 && b == 0.0) return Vector3::Zero();
  const double pitch = kPiD * 0.5 - 2.0 * std::atan2(b, a);
  double d = std::atan2(qy - qz, qw + qx);
  double p = std::atan2(qy + qz, qw - qx);
  if (b < kGimbalRatio * a) {
    p = d;
  } else if (a < kGimbalRatio * b) {
    d = p;
  }
  return {WrapDegrees(pitch), WrapDegrees(p + d), WrapDegrees(p - d)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const float mag = axis.Magnitude();
  if (mag < 1e-6f) return Identity();
  const double half = degrees * kDeg2RadD * 0.5;
  const float s = static_cast<float>(std::sin(half)) / mag;
  return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Vector3 v(x, y, z);
  const float len = v.Magnitude();
  if (len < 1e-7f * std::fabs(w) || len == 0.0f) {
    angle = 0.0f;
    axis = Vector3::Right();
    return;
  }
  angle = 2.0f * std::atan2(len, w) * Mathf::kRad2Deg;
  axis = v / len;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f * up.SqrMagnitude() || up.SqrMagnitude() == 0.0f) {
    return FromToRotation(Vector3::Forward(), f);
  }
  r -= f * Vector3::Dot(f, r);  // rounding noise matters when up is close to forward
  r.Normalize();
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 fn = from.Normalized();
  const Vector3 tn = to.Normalized();
  if (fn.SqrMagnitude() == 0.0f || tn.SqrMagnitude() == 0.0f) return Identity();
  // Axis re-orthogonalised against `from`: for nearly (anti)parallel vectors the raw cross
  // product is mostly rounding noise.
  Vector3 axis = Vector3::Cross(fn, tn);
  axis -= fn * Vector3::Dot(fn, axis);
  const float sin_angle = axis.Magnitude();
  const float cos_angle = Vector3::Dot(fn, tn);
  if (sin_angle < 1e-9f) {
    if (cos_angle > 0.0f) return Identity();
    const Vector3 any = Vector3::AnyOrthogonal(fn);
    return {any.x, any.y, any.z, 0.0f};
  }
  const float half = 0.5f * std::atan2(sin_angle, cos_angle);
  const Vector3 v = axis * (std::sin(half) / sin_angle);
  return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const Quaternion conj(-q.x, -q.y, -q.z, q.w);
  const float n2 = Dot(q, q);
  if (n2 < std::numeric_limits<float>::min() || n2 == 1.0f) return conj;
  return Scaled(conj, 1.0f / n2);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion conj_a(-a.x, -a.y, -a.z, a.w);
  const Quaternion r = conj_a * b;
  const float v = Vector3(r.x, r.y, r.z).Magnitude();
  if (v == 0.0f) return 0.0f;
  return 2.0f * std::atan2(v, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float d = Dot(a, b);
  Quaternion end = b;
  if (d < 0.0f) {
    d = -d;
    end = Scaled(b, -1.0f);
  }
  if (d > 0.9995f) return Normalize(Added(a, Scaled(Added(end, Scaled(a, -1.0f)), t)));
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Normalize(Added(Scaled(a, wa), Scaled(end, wb)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Normalize(Added(a, Scaled(Added(end, Scaled(a, -1.0f)), t)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float max_degrees_delta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, max_degrees_delta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float mag = std::sqrt(Dot(q, q));
  if (mag < 1e-20f) return Identity();
  return Scaled(q, 1.0f / mag);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng
