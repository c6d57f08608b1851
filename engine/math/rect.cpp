/*
 * Prints a rect as its stored corner and size, with negative sizes unchanged.
 */
#include "engine/math/rect.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
             << ')';
}

}  // namespace eng
