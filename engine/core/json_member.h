#pragma once
// Reading one member of a JSON object without exceptions. A missing member, or one of another
// type than the fallback's, gives the fallback: a damaged file can then never throw out of a
// loader (nlohmann's value() throws on a type mismatch).
#include <nlohmann/json.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace eng {

// A number a whole-number type can hold: a float past its range does not convert.
template <typename T>
bool JsonFitsWhole(const nlohmann::json& j) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    return std::isfinite(d) && d >= static_cast<double>(Limits::min()) &&
           d <= static_cast<double>(Limits::max());
  }
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
  const int64_t i = j.get<int64_t>();
  return i >= static_cast<int64_t>(Limits::min()) &&
         (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(Limits::max()));
}

template <typename T>
bool JsonHolds(const nlohmann::json& j) {
  if constexpr (std::is_same_v<T, bool>) return j.is_boolean();
  else if constexpr (std::is_integral_v<T>) return j.is_number() && JsonFitsWhole<T>(j);
  else if constexpr (std::is_arithmetic_v<T>) return j.is_number();
  else if constexpr (std::is_same_v<T, std::string>) return j.is_string();
  else return true;
}

template <typename T>
T JsonMember(const nlohmann::json& object, const char* key, T fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  if (it == object.end() || !JsonHolds<T>(*it)) return fallback;
  return it->template get<T>();
}

}  // namespace eng
