/*
 * Holds colours as four floats for arithmetic and as four bytes for compact storage. Color32
 * widens to Color implicitly, so byte colours also work with the float operators, while narrowing
 * has to be asked for through ToColor32 or the explicit constructor because it clamps and rounds.
 * The operators treat alpha like the other channels and do not clamp, so values may leave 0..1
 * until they are narrowed.
 */
#pragma once
// Linear RGBA colour with float channels (usually 0..1) and its 8-bit form Color32.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace eng {

// Declared early because Color32's constructor takes a Color, which is defined further down.
struct Color;

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_value, uint8_t g_value, uint8_t b_value, uint8_t a_value)
      : r(r_value), g(g_value), b(b_value), a(a_value) {}
  // Clamps each channel to 0..1 and rounds to 0..255.
  explicit Color32(const Color& c);
};

// Exact byte comparison, unlike the approximate one for Color.
constexpr bool operator==(const Color32& a, const Color32& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
constexpr bool operator!=(const Color32& a, const Color32& b) {
  return !(a == b);
}

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Zero by default, so Color() is transparent like Clear(); the three-float constructor sets
  // alpha to 1 instead.
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_value, float g_value, float b_value)
      : r(r_value), g(g_value), b(b_value), a(1.0f) {}
  constexpr Color(float r_value, float g_value, float b_value, float a_value)
      : r(r_value), g(g_value), b(b_value), a(a_value) {}
  // Channels divided by 255.
  constexpr Color(const Color32& c)  // NOLINT(google-explicit-constructor): lossless widening
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // Not pure {1, 1, 0}: narrowed to bytes it gives 255, 235, 4.
  static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Grey() { return Gray(); }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // The weights add up to 1, so white gives 1; pure green gives 0.587. Alpha is ignored.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  Color32 ToColor32() const { return Color32(*this); }

  // A t outside 0..1 extrapolates: from r = 0 to r = 1, t = 1.5 gives r = 1.5. Alpha is blended as
  // well.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  // Parses "#RRGGBB" (alpha 1) or "#RRGGBBAA" (hex digits of either case). Anything else
  // returns false and leaves `out` unchanged.
  static bool FromHex(std::string_view text, Color& out);
  // "#RRGGBBAA" (or "#RRGGBB" without alpha), upper case, channels clamped to 0..1.
  std::string ToHex(bool with_alpha = true) const;
};

// Two opaque colours give alpha 2, which stays until ToColor32 clamps it.
constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel, as for a tint: white leaves the other colour unchanged.
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
  return c * s;
}
// Expects a non-zero s; alpha is divided too.
constexpr Color operator/(const Color& c, float s) {
  return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, like Vector4.
constexpr bool operator==(const Color& x, const Color& y) {
  return x.ToVector4() == y.ToVector4();
}
// Shares the tolerance of ==, so tiny differences do not count as unequal.
constexpr bool operator!=(const Color& x, const Color& y) {
  return !(x == y);
}

std::ostream& operator<<(std::ostream& out, const Color& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace eng
