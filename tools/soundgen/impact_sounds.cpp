#include "tools/soundgen/impact_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

constexpr float kTau = 6.2831853f;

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

struct Impact {
  const char* name;
  uint32_t seed;
  float seconds;
  float cutoff;    // brightness of the crack, Hz
  float crack;     // decay of the crack per second
  float ring_hz;   // resonance, 0 none
  float ring;      // decay of the resonance per second
  float whine_hz;  // falling whistle of a ricochet, 0 none
  float splash;    // low bubbling noise of water, 0 none
};

std::vector<float> Make(const Impact& p, int rate) {
  std::vector<float> s(static_cast<size_t>(p.seconds * static_cast<float>(rate)));
  Noise n(p.seed);
  const float a = 1 - std::exp(-kTau * p.cutoff / static_cast<float>(rate));
  const float b = 1 - std::exp(-kTau * 600 / static_cast<float>(rate));
  float y = 0, low = 0, whine_phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    y += a * (n.Next() - y);
    float v = y * std::exp(-p.crack * t) * std::min(1.0f, t * 3000);
    if (p.ring_hz > 0) {
      v += 0.45f * std::sin(kTau * p.ring_hz * t) * std::sin(kTau * p.ring_hz * 1.51f * t) *
           std::exp(-p.ring * t);
    }
    if (p.whine_hz > 0) {
      whine_phase += p.whine_hz * (1 - 0.45f * t / p.seconds) / static_cast<float>(rate);
      v += 0.3f * std::sin(kTau * whine_phase) * std::exp(-5 * t) * std::min(1.0f, t * 40);
    }
    if (p.splash > 0) {
      low += b * (n.Next() - low);
      v += p.splash * low * std::exp(-7 * t) * (0.6f + 0.4f * std::sin(kTau * 23 * t));
    }
    s[i] = v;
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0) {
    for (float& v : s) v *= 0.8f / peak;
  }
  return s;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<float>>> ImpactSounds(int rate) {
  static const Impact kImpacts[] = {
      {"hit_concrete_2", 401, 0.2f, 3000, 45, 0, 0, 0, 0},
      {"hit_metal_2", 402, 0.45f, 6000, 50, 1700, 9, 0, 0},
      {"hit_ricochet", 403, 0.6f, 5000, 40, 0, 0, 2600, 0},
      {"hit_wood_2", 404, 0.25f, 1800, 35, 380, 22, 0, 0},
      {"hit_water", 405, 0.5f, 2200, 30, 0, 0, 0, 3.0f},
      {"hit_plastic", 406, 0.18f, 4200, 55, 900, 35, 0, 0},
  };
  std::vector<std::pair<std::string, std::vector<float>>> out;
  for (const Impact& p : kImpacts) out.emplace_back(p.name, Make(p, rate));
  return out;
}

}  // namespace soundgen
