#include "tools/soundgen/impact_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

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

Samples Make(const Impact& p, int rate) {
  Samples s(Frames(p.seconds, rate));
  Noise n(p.seed);
  LowPass crack(p.cutoff, rate);
  LowPass low(600, rate);
  float whine_phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i, rate);
    float v = crack(n.Next()) * std::exp(-p.crack * t) * std::min(1.0f, t * 3000);
    if (p.ring_hz > 0) {
      v += 0.45f * std::sin(kTau * p.ring_hz * t) * std::sin(kTau * p.ring_hz * 1.51f * t) *
           std::exp(-p.ring * t);
    }
    if (p.whine_hz > 0) {
      whine_phase += p.whine_hz * (1 - 0.45f * t / p.seconds) / static_cast<float>(rate);
      v += 0.3f * std::sin(kTau * whine_phase) * std::exp(-5 * t) * std::min(1.0f, t * 40);
    }
    if (p.splash > 0) {
      v += p.splash * low(n.Next()) * std::exp(-7 * t) * (0.6f + 0.4f * std::sin(kTau * 23 * t));
    }
    s[i] = v;
  }
  Normalize(s, 0.8f);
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

// Loops of the fire brigade: the hiss of a water jet and the crackle of a burning fire. Both
// start and end near silence-free noise of the same level so that they loop without a click.
std::vector<std::pair<std::string, std::vector<float>>> FireSounds(int rate) {
  Samples jet(Frames(2, rate));
  Noise hiss(501);
  LowPass soft(3500, rate);
  for (size_t i = 0; i < jet.size(); ++i) {
    const float t = Time(i, rate);
    jet[i] = soft(hiss.Next()) * (0.8f + 0.2f * std::sin(kTau * 0.5f * t));
  }
  Normalize(jet, 0.6f);
  Samples fire(Frames(2, rate));
  Noise crackle(502);
  LowPass roar(400, rate);
  for (size_t i = 0; i < fire.size(); ++i) {
    const float pop = crackle.Next();
    fire[i] = roar(crackle.Next()) + (std::abs(pop) > 0.995f ? pop : 0);
  }
  Normalize(fire, 0.7f);
  return {{"water_jet", std::move(jet)}, {"fire_burning", std::move(fire)}};
}

}  // namespace soundgen
