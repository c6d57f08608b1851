// Lists of names written out for people: "a, b, c" in log lines and error messages.
#pragma once

#include <string>

namespace eng {

// The names in order, a comma and a space between two.
template <typename Names>
std::string JoinNames(const Names& names) {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace eng
