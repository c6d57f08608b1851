#pragma once
// Reading one member of a JSON object without exceptions. A missing member, or one of another
// type than the fallback's, gives the fallback: a damaged file can then never throw out of a
// loader (nlohmann's value() throws on a type mismatch).
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace eng {

template <typename T>
bool JsonHolds(const nlohmann::json& j) {
  if constexpr (std::is_same_v<T, bool>) return j.is_boolean();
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
