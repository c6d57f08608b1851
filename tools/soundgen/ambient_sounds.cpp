/*
 * Synthesises six named sounds from noise and sines: three loops and three one-shot effects. A
 * loop starts as filtered noise a little longer than needed, is normalised, and has the surplus
 * folded into its end by Seamless; the effects are computed sample by sample and only normalised.
 * Noise sources are local with fixed seeds, so the sounds share no state and can be built in any
 * order.
 */
#include "tools/soundgen/ambient_sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

constexpr float kLoopSeconds = 4;
// The head of a loop is blended into its tail over this long, so that it repeats without a click.
constexpr float kSeamSeconds = 0.25f;

// Needs more samples than the seam holds, or `body` wraps around. With 4.25 s in, the last 0.25 s
// fades into a copy of the first 0.25 s, and then that head is cut, leaving 4 s. The loop now ends
// on what used to come just before its new first sample, so the jump back continues the noise.
Samples Seamless(Samples s, int rate) {
  const size_t seam = Frames(kSeamSeconds, rate);
  const size_t body = s.size() - seam;
  for (size_t i = 0; i < seam; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(seam);
    s[body + i] = s[body + i] * (1 - k) + s[i] * k;
  }
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(seam));
  return s;
}

// Noise through a low-pass, its loudness swelling `swells` times a loop (whole cycles).
Samples FilteredNoise(uint32_t seed, float cutoff, float swell_depth, int swells, int rate) {
  const float seconds = kLoopSeconds + kSeamSeconds;
  Samples s(Frames(seconds, rate));
  Noise n(seed);
  LowPass lp(cutoff, rate);
  LowPass lp2(cutoff, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    // Time zero is the first sample Seamless keeps. As the swells are whole cycles, the head and
    // the tail that get blended have the same loudness. For the sea (depth 0.85, two swells) the
    // loop starts at 0.15 and reaches full loudness after one second.
    const float t = Time(i, rate) - kSeamSeconds;
    const float swell = 1 - swell_depth * (0.5f + 0.5f * std::cos(kTau * swells * t / kLoopSeconds));
    s[i] = lp2(lp(n.Next())) * swell;
  }
  return s;
}

Samples City(int rate) {
  Samples s = FilteredNoise(701, 260, 0.25f, 1, rate);
  Noise n(702);
  LowPass hiss(1800, rate);
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.08f * hiss(n.Next());
  Normalize(s, 0.5f);
  return Seamless(std::move(s), rate);
}

Samples Sea(int rate) {
  Samples s = FilteredNoise(711, 700, 0.85f, 2, rate);
  Normalize(s, 0.6f);
  return Seamless(std::move(s), rate);
}

Samples Fountain(int rate) {
  Samples s = FilteredNoise(721, 4000, 0.1f, 4, rate);
  Noise drops(722);
  for (size_t i = 0; i < s.size(); ++i) {
    // Added after the low-pass, so that each droplet stays a sharp one-sample click.
    if (drops.Next() > 0.9985f) s[i] += 0.6f;  // droplets landing
  }
  Normalize(s, 0.5f);
  return Seamless(std::move(s), rate);
}

// Two short honks of a car horn: a major third with a little buzz.
Samples Horn(int rate) {
  const float seconds = 0.9f;
  Samples s(Frames(seconds, rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i, rate);
    const bool on = t < 0.25f || (t > 0.4f && t < 0.85f);
    const float tone = std::sin(kTau * 415 * t) + std::sin(kTau * 523 * t);
    // The two sines can add up to 2, or 3.2 after the gain; clipping that to 1 flattens the peaks,
    // which makes the buzz.
    s[i] = on ? std::clamp(tone * 1.6f, -1.0f, 1.0f) : 0;
  }
  Normalize(s, 0.35f);
  return s;
}

// Three falling cries.
Samples Gull(int rate) {
  const float cry = 0.35f, gap = 0.12f;
  Samples s(Frames(3 * (cry + gap), rate));
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = std::fmod(Time(i, rate), cry + gap);
    if (t > cry) continue;
    const float hz = 1500 - 700 * t / cry;
    // The phase is summed step by step because the pitch moves. With sin(kTau * hz * t) the heard
    // pitch would fall twice as fast, to 100 Hz instead of 800 at the end of a cry.
    phase += hz / static_cast<float>(rate);
    const float env = std::sin(kTau * 0.5f * t / cry);
    s[i] = (std::sin(kTau * phase) + 0.3f * std::sin(kTau * 2 * phase)) * env;
  }
  Normalize(s, 0.4f);
  return s;
}

Samples Splash(int rate) {
  const float seconds = 0.6f;
  Samples s(Frames(seconds, rate));
  Noise n(731);
  LowPass lp(3000, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i, rate);
    // A 12.5 ms rise, then a decay to about 1.5% at 0.6 s, so neither end clicks.
    s[i] = lp(n.Next()) * std::min(1.0f, t * 80) * std::exp(-7 * t);
  }
  Normalize(s, 0.5f);
  return s;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<float>>> AmbientSounds(int rate) {
  return {{"ambient_city", City(rate)},     {"ambient_sea", Sea(rate)},
          {"ambient_fountain", Fountain(rate)}, {"ambient_horn", Horn(rate)},
          {"ambient_gull", Gull(rate)},     {"ambient_splash", Splash(rate)}};
}

}  // namespace soundgen
