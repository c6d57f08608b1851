#pragma once
// Half-line from origin along a unit direction.
#include <iosfwd>

#include "engine/math/vector3.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  // The direction is normalised (a tiny one becomes zero).
  Ray(const Vector3& origin_value, const Vector3& direction_value)
      : origin(origin_value), direction(direction_value.Normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& out, const Ray& r);

}  // namespace eng
