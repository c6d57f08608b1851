#pragma once
// An encoded message shared by everyone it goes to.
#include <cstdint>
#include <memory>
#include <vector>

namespace roomd {

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

}  // namespace roomd
