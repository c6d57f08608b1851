/*
 * Compares network values and names their types. Equality is strict: the types must match before
 * the contents are looked at, and arrays and maps compare their elements through the same
 * operator.
 */
#include "engine/net/net_value.h"

#include <type_traits>

namespace eng {
namespace {

// Exact, with no tolerance; a NaN component makes a vector differ even from itself.
bool SameVector(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameQuaternion(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

bool NetValue::operator==(const NetValue& other) const {
  // No conversion takes place, so an int32 1 differs from an int64 1. Equal indices also guarantee
  // that the get_if below is not null.
  if (data_.index() != other.data_.index()) return false;
  return std::visit(
      [&other](const auto& a) -> bool {
        using T = std::decay_t<decltype(a)>;
        const T& b = *std::get_if<T>(&other.data_);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<T, Vector3>) {
          return SameVector(a, b);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
          return SameQuaternion(a, b);
        } else {
          return a == b;
        }
      },
      data_);
}

const char* NetTypeName(NetType type) {
  switch (type) {
    case NetType::kNull:
      return "null";
    case NetType::kBool:
      return "bool";
    case NetType::kInt32:
      return "int32";
    case NetType::kInt64:
      return "int64";
    case NetType::kFloat:
      return "float";
    case NetType::kDouble:
      return "double";
    case NetType::kString:
      return "string";
    case NetType::kBytes:
      return "bytes";
    case NetType::kVector3:
      return "vector3";
    case NetType::kQuaternion:
      return "quaternion";
    case NetType::kArray:
      return "array";
    case NetType::kMap:
      return "map";
  }
  // Reached by a number outside the enum, such as a tag of 12 cast to NetType.
  return "unknown";
}

}  // namespace eng
