#pragma once
// A bot's line of sight: what a line from its eye towards a target meets first.
#include <cstdint>
#include <initializer_list>

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"

struct SightLine {
  bool touching = false;                  // the ends are one point: nothing stands between
  const eng::Transform* first = nullptr;  // the root of the nearest body on the line, or null
};

// Looks from `from` to `to` (and half a metre on, so that the target's own body is met); the
// roots in `skip` (the looker, its vehicle) are seen through.
SightLine LookAlong(const eng::Vector3& from, const eng::Vector3& to,
                    std::initializer_list<const eng::Transform*> skip,
                    uint32_t mask = eng::kDefaultRaycastLayers);
