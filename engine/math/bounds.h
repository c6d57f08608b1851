#pragma once
// Axis-aligned box stored as center and half-size (extents).
#include <iosfwd>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace eng {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_value, const Vector3& size)
      : center(center_value), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
  constexpr void SetMinMax(const Vector3& min_value, const Vector3& max_value) {
    extents = (max_value - min_value) * 0.5f;
    center = min_value + extents;
  }
  constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
  constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }

  // Faces count as inside.
  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr void Encapsulate(const Vector3& p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
  }
  constexpr void Encapsulate(const Bounds& b) {
    SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
  }
  // Grows the size by `amount` on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
           hi.z >= blo.z;
  }

  // Point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  // Squared distance from p to the box; 0 inside.
  float SqrDistance(const Vector3& p) const;
  // True when the ray hits the box. `distance` receives the entry distance along the ray,
  // which is negative (the entry behind the origin) when the ray starts inside.
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
};

// Compares center and extents with Vector3 (approximate) equality.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace eng
