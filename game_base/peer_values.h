#pragma once
// Checks of the values another peer streams: numbers that must be finite and places that must
// lie inside the world before they move anything.
#include <cmath>

#include "engine/math/vector3.h"

namespace peer_values {

// No map reaches this far from its origin.
inline constexpr float kWorldLimit = 1e6f;

inline bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool InWorld(const eng::Vector3& v) {
  return Finite(v) && std::fabs(v.x) < kWorldLimit && std::fabs(v.y) < kWorldLimit &&
         std::fabs(v.z) < kWorldLimit;
}

}  // namespace peer_values
