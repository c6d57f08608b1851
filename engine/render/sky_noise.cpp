/*
 * Builds a square of cloud noise by hashing lattice points, blending between them, summing five
 * octaves and stretching the result to bytes. Each octave wraps its lattice at its own period,
 * which is what makes the picture tile.
 */
#include "engine/render/sky_noise.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Lattice(int x, int y, int period, uint32_t seed) {
  // The remainder of a negative number is negative in C++, so the period is added and the
  // remainder taken again: with period 4, -1 becomes 3 and 4 becomes 0.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  // Unsigned arithmetic wraps on overflow, which keeps the hash well defined and repeatable.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float Smooth(float t) {
  // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
  return t * t * (3 - 2 * t);
}

// Value noise with `period` cells across the unit square, wrapping.
float ValueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * period, y = v * period;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - x0), fy = Smooth(y - y0);
  const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float Fbm(float u, float v, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  // Periods run 4, 8, 16, 32, 64 with weights 1 down to 1/16. Dividing by their sum, 1.9375,
  // brings the result back to 0..1.
  for (int octave = 0, period = 4; octave < 5; ++octave, period *= 2, amp *= 0.5f) {
    sum += ValueNoise(u, v, period, seed + octave) * amp;
    weight += amp;
  }
  return sum / weight;
}

}  // namespace

// Stretched to the full byte range: summed octaves bunch round the middle.
std::vector<uint8_t> MakeCloudNoise(int size, uint32_t seed) {
  size = std::max(8, size);
  std::vector<float> field(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      field[static_cast<size_t>(y) * size + x] =
          Fbm(static_cast<float>(x) / size, static_cast<float>(y) / size, seed);
    }
  }
  const auto [lo, hi] = std::minmax_element(field.begin(), field.end());
  // The lower limit on span avoids dividing by zero when the field is flat.
  const float low = *lo, span = std::max(*hi - *lo, 1e-6f);
  std::vector<uint8_t> out(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // Adding 0.5 rounds to nearest; the highest value gives 255.5, which still truncates to 255.
    out[i] = static_cast<uint8_t>((field[i] - low) / span * 255 + 0.5f);
  }
  return out;
}

}  // namespace eng
