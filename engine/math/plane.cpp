/*
 * Intersects a ray with a plane and prints planes.
 */
#include "engine/math/plane.h"

#include <ostream>

namespace eng {

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction, normal);
  const float gap = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // From (0, 5, 0) straight down to the plane y = 0: -5 / -1 = 5. An origin on the plane gives 0,
  // hence false.
  enter = gap / along;
  return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& out, const Plane& p) {
  return out << "(normal:" << p.normal << ", distance:" << p.distance << ')';
}

}  // namespace eng
