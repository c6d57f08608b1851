#pragma once
// Building blocks shared by the sound generators: seeded noise, a one-pole filter and
// peak normalising. Everything is deterministic, so generated files are byte-identical.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr float kTau = 6.2831853f;

using Samples = std::vector<float>;

// Xorshift noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Sample count of `seconds` at `rate` samples per second.
inline size_t Frames(float seconds, int rate) {
  return static_cast<size_t>(seconds * static_cast<float>(rate));
}

// Time in seconds of sample `i`.
inline float Time(size_t i, int rate) {
  return static_cast<float>(i) / static_cast<float>(rate);
}

// One-pole low-pass with a cutoff in Hz.
class LowPass {
 public:
  LowPass(float cutoff, int rate) : rate_(static_cast<float>(rate)) { Set(cutoff); }
  void Set(float cutoff) { a_ = 1 - std::exp(-kTau * cutoff / rate_); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float rate_;
  float a_ = 0;
  float y_ = 0;
};

// Scales `s` so that its loudest sample is `peak`; silence stays silent.
inline void Normalize(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0) {
    for (float& v : s) v *= peak / m;
  }
}

// Two-pole resonator at `hz` with bandwidth `bw` Hz.
class Resonator {
 public:
  Resonator(float hz, float bw, int rate) {
    const float r = std::exp(-kTau * bw / static_cast<float>(rate) / 2);
    a1_ = 2 * r * std::cos(kTau * hz / static_cast<float>(rate));
    a2_ = -r * r;
    gain_ = 1 - r;
  }
  float operator()(float x) {
    const float y = gain_ * x + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float a1_ = 0, a2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
