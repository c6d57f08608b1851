/*
 * Provides a two-float value type whose component arithmetic is inline and constexpr, so it can
 * run at compile time. Lerp clamps t and hands over to LerpUnclamped, Normalize stores what
 * Normalized returns, and the short SmoothDamp forwards to the long one. The binary operators
 * return new vectors, while compound assignments, Normalize and the writable index change the
 * object in place. The division operators have no zero check, so callers must rule out zero
 * divisors.
 */
#pragma once
// 2D vector. Equality is approximate: squared distance below 1e-10.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace eng {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_value, float y_value) : x(x_value), y(y_value) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  constexpr float& operator[](int i) {
    // Only 0 (x) and 1 (y) are valid, and the check exists only where assert is enabled.
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  // Comparing squared lengths avoids the root in Magnitude; the sum overflows to infinity once a
  // component passes about 1.8e19.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector, or zero when the magnitude is 1e-5 or less.
  Vector2 Normalized() const {
    const float mag = Magnitude();
    return mag > 1e-5f ? Vector2(x / mag, y / mag) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator*=(const Vector2& o) {
    x *= o.x;
    y *= o.y;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  constexpr Vector2& operator/=(const Vector2& o) {
    x /= o.x;
    y /= o.y;
    return *this;
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).Magnitude();
  }
  // t = 0 gives a, and values outside 0..1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15,
  // 0).
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // normal must have unit length for a true mirror image. Direction (1, -1) on normal (0, 1) has
  // dot -1, so f = 2 and the result is (1, 1).
  static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    const float f = -2.0f * Dot(normal, direction);
    return {f * normal.x + direction.x, f * normal.y + direction.y};
  }

  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float max_delta);
  static Vector2 ClampMagnitude(const Vector2& v, float max_length);
  // Unsigned angle in degrees, 0..180.
  static float Angle(const Vector2& from, const Vector2& to);
  // Angle in degrees, positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // velocity is read and rewritten, so keep one variable per damped value and pass it back on the
  // next call. A delta_time that is not positive returns current and leaves velocity alone.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smooth_time, float max_speed, float delta_time);
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smooth_time, float delta_time) {
    // An infinite limit means the clamp inside the damping never shortens the step.
    return SmoothDamp(current, target, velocity, smooth_time, Mathf::kInfinity, delta_time);
  }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
  return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
  return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s) {
  return {v.x / s, v.y / s};
}
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  // (0, 0) equals (0.000009, 0) but not (0.00002, 0). Closeness does not chain: a == b and b == c
  // do not imply a == c.
  return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace eng
