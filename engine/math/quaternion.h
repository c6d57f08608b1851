#pragma once
// Rotation quaternion. Left-handed frame (+X right, +Y up, +Z forward); positive angles follow
// the left-hand rule (clockwise seen from the tip of the axis), so Euler(0, 90, 0) turns +Z to +X.
// Euler angles are degrees and apply Z, then X, then Y: Euler(x, y, z) == AngleAxis(y, Up) *
// AngleAxis(x, Right) * AngleAxis(z, Forward).
#include <cassert>
#include <iosfwd>

#include "engine/math/vector3.h"

namespace eng {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_value, float y_value, float z_value, float w_value)
      : x(x_value), y(y_value), z(z_value), w(w_value) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  static Quaternion Euler(float x_deg, float y_deg, float z_deg);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Angles (degrees, each in 0..360) that Euler() turns back into this rotation. At and near
  // x = +-90 the split between y and z is arbitrary; the rotation is still reproduced.
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

  // Rotation of `degrees` around `axis` (need not be unit); identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Angle in degrees (0..360) and unit axis; identity gives angle 0 and axis Right.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Rotation whose +Z faces `forward` and +Y is as close to `up` as possible. Zero forward gives
  // identity; forward parallel to up gives the shortest turn from +Z to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest rotation turning `from` onto `to`. Opposite vectors turn 180 degrees about some
  // axis orthogonal to `from`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Inverse rotation (the conjugate for unit quaternions).
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);

  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float max_degrees_delta);

  // Unit quaternion; identity for a (near) zero one.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion Normalized() const { return Normalize(*this); }
};

constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) {
  return {
      l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
      l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Rotates point by rotation (assumed unit).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
  const float x2 = q.x * 2.0f;
  const float y2 = q.y * 2.0f;
  const float z2 = q.z * 2.0f;
  const float xx = q.x * x2;
  const float yy = q.y * y2;
  const float zz = q.z * z2;
  const float xy = q.x * y2;
  const float xz = q.x * z2;
  const float yz = q.y * z2;
  const float wx = q.w * x2;
  const float wy = q.w * y2;
  const float wz = q.w * z2;
  return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
          (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
          (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

// Same rotation within float noise (q and -q count as different, like the dot test implies).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace eng
