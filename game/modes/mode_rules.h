#pragma once
// Small rules the mode objects share: reach tests, the search for a living character near an
// object, and the drop onto the ground below.
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"

namespace modes {

// A dropped object looks for the ground from this height above it, this far down.
inline constexpr float kDropRayStart = 2;
inline constexpr float kDropRayLength = 5;

inline bool IsFinite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The scene-data name of a mode object's condition, for the log.
template <class E>
std::string_view ConditionName(E condition) {
  for (const auto& [name, value] : eng::EnumNames<E>::kNames) {
    if (value == static_cast<int>(condition)) return name;
  }
  return "?";
}

// Straight-line distance in three dimensions below `reach`.
inline bool Within(const eng::Transform& a, const eng::Transform& b, float reach) {
  return (a.position() - b.position()).Magnitude() < reach;
}

// The first character of `men`, in order, that exists, is alive, passes `accept` and stands
// closer than `reach` to `at`.
template <class Accept>
sc_man* FirstLivingNear(const std::vector<eng::Ref<sc_man>>& men, const eng::Transform& at,
                        float reach, Accept accept) {
  for (const eng::Ref<sc_man>& ref : men) {
    sc_man* man = ref.Get();
    if (man && !man->death && accept(*man) && Within(man->transform(), at, reach)) return man;
  }
  return nullptr;
}

// The point of static ground straight below `position`, looked for from 2 m above it; none
// when the ground lies more than 3 m below.
inline std::optional<eng::Vector3> GroundBelow(const eng::Vector3& position, uint32_t mask) {
  eng::RaycastHit hit;
  const eng::Vector3 from = position + eng::Vector3::Up() * kDropRayStart;
  if (!eng::Physics::Raycast(from, eng::Vector3::Down(), &hit, kDropRayLength, mask)) {
    return std::nullopt;
  }
  return hit.point;
}

}  // namespace modes
