#pragma once
// The values that methods called by name take as arguments (delayed calls, remote calls,
// buttons bound in scene data).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

using Bytes = std::vector<uint8_t>;
using Variant = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                             Vector2, Vector3, Quaternion, Color, Bytes, std::vector<int32_t>,
                             std::vector<float>, std::vector<std::string>>;

// Index of a C++ type among the Variant alternatives; -1 when it is not one.
template <class T, size_t I = 0>
constexpr int VariantIndexOf() {
  if constexpr (I >= std::variant_size_v<Variant>) {
    return -1;
  } else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Variant>>) {
    return static_cast<int>(I);
  } else {
    return VariantIndexOf<T, I + 1>();
  }
}

template <class T>
concept VariantType = (VariantIndexOf<std::remove_cvref_t<T>>() >= 0);

std::string_view VariantTypeName(size_t index);

}  // namespace eng
