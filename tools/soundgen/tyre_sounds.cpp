#include "tools/soundgen/tyre_sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {

// A wavering squeal over rough hiss, faded in and out so that replays do not click.
std::vector<std::pair<std::string, std::vector<float>>> TyreSounds(int rate) {
  const float seconds = 1.2f;
  Samples squeal(Frames(seconds, rate));
  Noise rough(601);
  LowPass hiss(2500, rate);
  float phase = 0;
  for (size_t i = 0; i < squeal.size(); ++i) {
    const float t = Time(i, rate);
    const float hz = 880 + 60 * std::sin(kTau * 7 * t) + 25 * std::sin(kTau * 13 * t);
    phase += hz / static_cast<float>(rate);
    const float fade = std::min({1.0f, t * 20, (seconds - t) * 20});
    squeal[i] = (0.6f * std::sin(kTau * phase) + 0.25f * std::sin(kTau * 2 * phase) +
                 0.5f * hiss(rough.Next())) *
                fade;
  }
  Normalize(squeal, 0.7f);
  return {{"tyre_skid", std::move(squeal)}};
}

}  // namespace soundgen
