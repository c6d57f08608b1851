#pragma once
// The squeal of a skidding tyre, synthesised from a fixed seed.
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

// Named mono sounds at `rate` samples per second, values in -1..1.
std::vector<std::pair<std::string, std::vector<float>>> TyreSounds(int rate);

}  // namespace soundgen
