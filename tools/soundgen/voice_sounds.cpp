#include "tools/soundgen/voice_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

struct Cry {
  uint32_t seed;
  float seconds;
  float pitch;   // starting pitch, Hz
  float fall;    // share of the pitch lost by the end
  float f1, f2;  // vowel formants, Hz
  float breath;  // share of noise in the source
  float attack;  // seconds to full loudness
};

Samples Voice(const Cry& c, int rate) {
  Samples s(Frames(c.seconds, rate));
  Noise n(c.seed);
  Resonator r1(c.f1, 90, rate), r2(c.f2, 130, rate), r3(2600, 200, rate);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i, rate);
    const float u = t / c.seconds;
    const float vibrato = 1 + 0.02f * std::sin(kTau * 6 * t);
    const float hz = c.pitch * (1 - c.fall * u) * vibrato;
    phase += hz / static_cast<float>(rate);
    phase -= std::floor(phase);
    const float pulse = 1 - 2 * phase;  // falling saw, rich in harmonics
    const float source = (1 - c.breath) * pulse + c.breath * n.Next();
    const float env = std::min(1.0f, t / c.attack) * std::pow(1 - u, 1.5f);
    s[i] = (r1(source) + 0.7f * r2(source) + 0.25f * r3(source)) * env;
  }
  Normalize(s, 0.8f);
  return s;
}

// A dull knock with a short ring, for a hit on the head or helmet.
Samples Knock(int rate) {
  Samples s(Frames(0.25f, rate));
  Noise n(777);
  Resonator body(420, 60, rate), ring(1900, 80, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i, rate);
    const float x = n.Next() * std::exp(-60 * t);
    s[i] = 6 * body(x) * std::exp(-14 * t) + 3 * ring(x) * std::exp(-25 * t);
  }
  Normalize(s, 0.8f);
  return s;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<float>>> VoiceSounds(int rate) {
  // Per voice: pitch and the formants of its "ah" and "uh".
  static const struct {
    float pitch, f1a, f2a, f1u, f2u;
  } kVoice[kVoices] = {
      {115, 750, 1200, 450, 1000},
      {95, 700, 1100, 420, 950},
      {140, 800, 1300, 480, 1100},
      {190, 900, 1500, 520, 1250},
  };
  std::vector<std::pair<std::string, std::vector<float>>> out;
  for (int v = 0; v < kVoices; ++v) {
    const auto& k = kVoice[v];
    const std::string prefix = "voice" + std::to_string(v) + "_";
    const uint32_t seed = 500 + static_cast<uint32_t>(v) * 10;
    out.emplace_back(prefix + "death",
                     Voice({seed, 0.9f, k.pitch * 1.3f, 0.45f, k.f1a, k.f2a, 0.25f, 0.03f}, rate));
    out.emplace_back(
        prefix + "hurt_1",
        Voice({seed + 1, 0.22f, k.pitch * 1.1f, 0.2f, k.f1u, k.f2u, 0.35f, 0.01f}, rate));
    out.emplace_back(
        prefix + "hurt_2",
        Voice({seed + 2, 0.3f, k.pitch * 1.25f, 0.3f, k.f1a, k.f2a, 0.3f, 0.015f}, rate));
  }
  out.emplace_back("hit_head", Knock(rate));
  return out;
}

}  // namespace soundgen
