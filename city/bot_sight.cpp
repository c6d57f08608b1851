/*
 * Casts one ray through all bodies between two points and keeps the root of the nearest one not
 * skipped.
 */
#include "city/bot_sight.h"

#include <algorithm>

SightLine LookAlong(const eng::Vector3& from, const eng::Vector3& to,
                    std::initializer_list<const eng::Transform*> skip, uint32_t mask) {
  constexpr float kTouching = 0.00001f;
  SightLine sight;
  const eng::Vector3 line = to - from;
  const float length = line.Magnitude();
  if (length < kTouching) {
    sight.touching = true;
    return sight;
  }
  float best = 0;
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(from, line / length, length + 0.5f, mask)) {
    const eng::Transform* t = hit.transform();
    const eng::Transform* root = t ? t->root() : nullptr;
    if (!root || std::find(skip.begin(), skip.end(), root) != skip.end()) continue;
    // Does not rely on the order of hits: distances 8, 3, 5 leave 3. best counts only once first
    // is set.
    if (sight.first && hit.distance >= best) continue;
    sight.first = root;
    best = hit.distance;
  }
  return sight;
}
