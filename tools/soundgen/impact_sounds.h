#pragma once
// Bullet hit sounds by surface, synthesised from fixed seeds.
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

// Named mono sounds at `rate` samples per second, values in -1..1.
std::vector<std::pair<std::string, std::vector<float>>> ImpactSounds(int rate);
// The water jet's and the fire's loops.
std::vector<std::pair<std::string, std::vector<float>>> FireSounds(int rate);

}  // namespace soundgen
