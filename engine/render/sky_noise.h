#pragma once
// The tiling cloud noise the sky samples: a few octaves of value noise on a square that wraps
// at its edges, one byte a texel.
#include <cstdint>
#include <vector>

namespace eng {

// `size` x `size` bytes (size a power of two, at least 8), the same for the same seed.
std::vector<uint8_t> MakeCloudNoise(int size, uint32_t seed);

}  // namespace eng
