#pragma once
// Scalar helpers. Angles are in degrees unless a name says radians.
#include <cmath>
#include <limits>
#include <type_traits>

namespace eng::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Absolute floor used by Approximately (scaled by 8 there).
inline constexpr float kEpsilon = 1e-6f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float f) {
  return std::fabs(f);
}
constexpr int Abs(int v) {
  return v < 0 ? -v : v;
}
constexpr float Min(float a, float b) {
  return a < b ? a : b;
}
constexpr float Max(float a, float b) {
  return a > b ? a : b;
}
constexpr int Min(int a, int b) {
  return a < b ? a : b;
}
constexpr int Max(int a, int b) {
  return a > b ? a : b;
}

// Mixed argument types (Min(1, 2.5f), Clamp(x, 0, 1)) work in float when any is floating point.
template <class A, class B>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) constexpr auto Min(A a, B b) {
  using R =
      std::conditional_t<std::is_floating_point_v<A> || std::is_floating_point_v<B>, float, int>;
  return Min(static_cast<R>(a), static_cast<R>(b));
}
template <class A, class B>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) constexpr auto Max(A a, B b) {
  using R =
      std::conditional_t<std::is_floating_point_v<A> || std::is_floating_point_v<B>, float, int>;
  return Max(static_cast<R>(a), static_cast<R>(b));
}

inline float Sqrt(float f) {
  return std::sqrt(f);
}
inline float Sin(float f) {
  return std::sin(f);
}
inline float Cos(float f) {
  return std::cos(f);
}
inline float Tan(float f) {
  return std::tan(f);
}
inline float Asin(float f) {
  return std::asin(f);
}
inline float Acos(float f) {
  return std::acos(f);
}
inline float Atan(float f) {
  return std::atan(f);
}
inline float Atan2(float y, float x) {
  return std::atan2(y, x);
}
inline float Pow(float f, float p) {
  return std::pow(f, p);
}
inline float Exp(float p) {
  return std::exp(p);
}
inline float Log(float f) {
  return std::log(f);
}
inline float Log(float f, float base) {
  return std::log(f) / std::log(base);
}
inline float Log10(float f) {
  return std::log10(f);
}
inline float Floor(float f) {
  return std::floor(f);
}
inline float Ceil(float f) {
  return std::ceil(f);
}

// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float f) {
  const double v = f;  // v + 0.5 is exact in double for every float
  double r = std::floor(v + 0.5);
  if (r - v == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
  return static_cast<float>(r);
}

// Float to int that saturates instead of overflowing; NaN becomes 0.
inline int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}
inline int FloorToInt(float f) {
  return SaturateToInt(std::floor(f));
}
inline int CeilToInt(float f) {
  return SaturateToInt(std::ceil(f));
}
inline int RoundToInt(float f) {
  return SaturateToInt(Round(f));
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
template <class V, class L, class H>
requires(std::is_arithmetic_v<V>&& std::is_arithmetic_v<L>&&
             std::is_arithmetic_v<H>) constexpr auto Clamp(V value, L min, H max) {
  using R = std::conditional_t<std::is_floating_point_v<V> || std::is_floating_point_v<L> ||
                                   std::is_floating_point_v<H>,
                               float, int>;
  return Clamp(static_cast<R>(value), static_cast<R>(min), static_cast<R>(max));
}
constexpr float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

// Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps t into 0..length (t may be negative).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Moves t back and forth between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Shortest signed difference between two angles, in -180..180.
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// Lerp that goes the short way round between angles.
inline float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

inline float MoveTowards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}

inline float MoveTowardsAngle(float current, float target, float max_delta) {
  const float delta = DeltaAngle(current, target);
  if (-max_delta < delta && delta < max_delta) return target;
  return MoveTowards(current, current + delta, max_delta);
}

inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Critically damped spring towards target; never overshoots. A delta_time <= 0 leaves
// current and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed,
                 float delta_time);
inline float SmoothDamp(float current, float target, float& velocity, float smooth_time,
                        float delta_time) {
  return SmoothDamp(current, target, velocity, smooth_time, kInfinity, delta_time);
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time,
                      float max_speed, float delta_time);
inline float SmoothDampAngle(float current, float target, float& velocity, float smooth_time,
                             float delta_time) {
  return SmoothDampAngle(current, target, velocity, smooth_time, kInfinity, delta_time);
}

}  // namespace eng::Mathf
