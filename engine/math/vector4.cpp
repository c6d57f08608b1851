/*
 * Prints the four components in parentheses, as in (1, 2, 3, 4).
 */
#include "engine/math/vector4.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace eng
