/*
 * Answers point-distance and ray queries on an axis-aligned box, working from the corners that
 * min() and max() derive from center and extents. SqrDistance builds on ClosestPoint, so a point
 * inside gives 0.
 */
#include "engine/math/bounds.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

namespace eng {

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
          Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
  return (ClosestPoint(p) - p).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  float t_near = -std::numeric_limits<float>::infinity();
  float t_far = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    if (d == 0.0f) {
      // Parallel to this slab: hit only from inside it.
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    // Distances at which the ray crosses this axis's two planes; the hit is the overlap of all
    // three intervals. A negative direction meets the high plane first, hence the swap.
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    t_near = Mathf::Max(t_near, t0);
    t_far = Mathf::Min(t_far, t1);
    if (t_near > t_far) return false;
  }
  // The whole overlap lies behind the origin.
  if (t_far < 0.0f) return false;
  // A zero direction inside the box never sets t_near.
  if (distance != nullptr) *distance = std::isfinite(t_near) ? t_near : 0.0f;
  return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "(center:" << b.center << ", extents:" << b.extents << ')';
}

}  // namespace eng
