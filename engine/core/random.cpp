/*
 * Runs a seeded xoshiro256** generator and shapes its 32-bit output into ranges, points and
 * rotations. Seed fills the state through SplitMix, and the other methods draw through NextU32.
 * Integer ranges, spheres and circles redraw until a sample fits, so the number of draws in a call
 * varies.
 */
#include "engine/core/random.h"

#include <cmath>

namespace eng {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix is invertible and x differs at each step, so at most one word is zero, even for seed
  // 0; xoshiro could never leave an all-zero state.
  for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**
uint32_t Random::NextU32() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return static_cast<uint32_t>(result >> 32);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1, so both ends are reachable.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps the distribution even for any span.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  // With a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the six highest draws are thrown
  // away.
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 v = InsideUnitSphere();
    float m = v.Magnitude();
    if (m > 1e-3f) return v / m;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Quaternion Random::RotationUniform() {
  const float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
  // The squares of a and b add up to 1, so the quaternion has unit length without normalising.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace eng
