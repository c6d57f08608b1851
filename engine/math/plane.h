#pragma once
// Plane Dot(normal, p) + distance = 0 with a unit normal; the normal side is positive.
#include <iosfwd>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace eng {

struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0.0f;

  Plane() = default;
  // Plane through `point` facing `normal_value` (normalised).
  Plane(const Vector3& normal_value, const Vector3& point)
      : normal(normal_value.Normalized()), distance(-Vector3::Dot(normal, point)) {}
  Plane(const Vector3& normal_value, float distance_value)
      : normal(normal_value.Normalized()), distance(distance_value) {}
  // Plane through three points; the normal follows Cross(b - a, c - a).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c)
      : Plane(Vector3::Cross(b - a, c - a), a) {}

  // Signed distance; positive on the normal side.
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  Plane Flipped() const { return Plane(-normal, -distance); }

  // Distance along the ray to the plane in `enter`. False when the ray is parallel (enter = 0)
  // or the plane lies behind it (enter is then negative).
  bool Raycast(const Ray& ray, float& enter) const;
};

std::ostream& operator<<(std::ostream& out, const Plane& p);

}  // namespace eng
