/*
 * Holds a four-float value type with its arithmetic, much of it usable at compile time. Length
 * runs from SqrMagnitude through Magnitude to Normalized, and Distance and equality build on the
 * same functions, so w counts in them like the other components. Compound operators change the
 * vector in place, while the free operators return new values.
 */
#pragma once
// 4D vector (homogeneous points, matrix columns). Equality is approximate like Vector3.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace eng {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_value, float y_value, float z_value, float w_value)
      : x(x_value), y(y_value), z(z_value), w(w_value) {}
  constexpr Vector4(const Vector3& v, float w_value) : x(v.x), y(v.y), z(v.z), w(w_value) {}

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // The assert disappears when NDEBUG is defined, and then an index outside 0 to 3 lands on w.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  // Drops w without dividing by it, so a homogeneous point with w other than 1 is not projected.
  constexpr Vector3 ToVector3() const { return {x, y, z}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector4 Normalized() const {
    const float mag = Magnitude();
    // Lengths up to 1e-5 give zero rather than a division by almost nothing. (3, 0, 4, 0) has
    // length 5 and becomes (0.6, 0, 0.8, 0).
    return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // t is not limited: from 2 to 4 with t = 1.5 gives 2 + 2 * 1.5 = 5, past the end. Lerp clamps t
  // first and would stop at 4.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
  }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& a, const Vector4& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) {
  return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v) {
  return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(const Vector4& v, float s) {
  return {v.x / s, v.y / s, v.z / s, v.w / s};
}
// The limit applies to the squared distance, so vectors closer than about 1e-5 count as equal.
// Such equality does not chain: a == b and b == c can hold while a == c does not.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace eng
