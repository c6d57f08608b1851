/*
 * Provides a three-float value type for positions and directions. Component arithmetic is inline,
 * while interpolation by angle, projection and orthonormalisation are declared here and defined
 * out of line. Results come back as new vectors, except that the compound assignments, Normalize,
 * OrthoNormalize and the velocity of SmoothDamp change the caller's variables. Units differ
 * between calls: Angle and SignedAngle return degrees, while RotateTowards takes radians.
 */
#pragma once
// 3D vector in a left-handed frame: +X right, +Y up, +Z forward.
// Equality is approximate: squared distance below 1e-10.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace eng {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_value, float y_value, float z_value)
      : x(x_value), y(y_value), z(z_value) {}
  constexpr Vector3(float x_value, float y_value) : x(x_value), y(y_value) {}
  // explicit, so a Vector2 does not turn into a Vector3 unnoticed.
  constexpr explicit Vector3(const Vector2& v, float z_value = 0.0f) : x(v.x), y(v.y), z(z_value) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr float& operator[](int i) {
    // Valid indices are 0 to 2, for x, y and z; the returned reference can be assigned to.
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr Vector2 ToVector2() const { return {x, y}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector, or zero when the magnitude is 1e-5 or less.
  Vector3 Normalized() const {
    // (0, 0.000004, 0) gives zero rather than Up, so test the result for zero before using it as a
    // direction.
    const float mag = Magnitude();
    return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator*=(const Vector3& o) {
    x *= o.x;
    y *= o.y;
    z *= o.z;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr Vector3& operator/=(const Vector3& o) {
    x /= o.x;
    y /= o.y;
    z /= o.z;
    return *this;
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Order matters: Cross(Right, Up) is Forward and Cross(Up, Right) is Back. Parallel or zero
  // inputs give zero; otherwise the length is |a| |b| sin(angle).
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Needs a unit normal, though its sign does not matter. (1, -2, 0) against Up has dot -2, so f =
  // 4 and the result is (1, 2, 0).
  static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    const float f = -2.0f * Dot(normal, direction);
    return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
  }

  // Spherical interpolation: direction by angle, magnitude linearly. t is clamped to 0..1.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  // Here t below 0 or above 1 keeps turning past the inputs, and the length is extrapolated too.
  // (2, 0, 0) to (0, 4, 0) at t = 0.5 is 45 degrees round with length 3.
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Returns target itself once it is within max_delta, so repeated calls arrive exactly; a
  // negative max_delta moves away.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta);
  // Turns current towards target by at most max_radians_delta and changes its length by at
  // most max_magnitude_delta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                               float max_radians_delta, float max_magnitude_delta);
  // velocity carries the motion between calls: start it at zero for something at rest and do not
  // reset it on each step. smooth_time is raised to at least 0.0001, which keeps the division by
  // it finite.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smooth_time, float max_speed, float delta_time);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smooth_time, float delta_time) {
    return SmoothDamp(current, target, velocity, smooth_time, Mathf::kInfinity, delta_time);
  }
  // Unsigned angle in degrees, 0..180.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle in degrees, signed by the side of `axis` the turn from `from` to `to` lies on.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // on_normal need not be unit, since the dot product is divided by its squared length: (3, 4, 0)
  // on (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0). A zero on_normal gives zero.
  static Vector3 Project(const Vector3& v, const Vector3& on_normal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& plane_normal);
  static Vector3 ClampMagnitude(const Vector3& v, float max_length);
  // Normalises normal and makes tangent (and binormal) unit length and orthogonal to it.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  // Argument order sets priority: normal keeps its direction, tangent is adjusted to it, and
  // binormal to both.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
  // Some unit vector orthogonal to v (v must be non-zero).
  static Vector3 AnyOrthogonal(const Vector3& v);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& a, const Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 operator/(const Vector3& a, const Vector3& b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(const Vector3& v, float s) {
  return {v.x / s, v.y / s, v.z / s};
}
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  // Vectors that compare equal can differ in their bits, so do not pair this with a hash of the
  // components. A vector holding NaN is not equal to anything, itself included.
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace eng
