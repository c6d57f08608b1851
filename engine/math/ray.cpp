/*
 * Prints a ray as its origin and direction through the Vector3 operator.
 */
#include "engine/math/ray.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& out, const Ray& r) {
  return out << "(origin:" << r.origin << ", dir:" << r.direction << ')';
}

}  // namespace eng
