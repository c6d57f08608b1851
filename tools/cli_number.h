#pragma once
// The command-line tools' numeric options: the whole text a number within [min, max].
#include <cstdlib>

namespace tools_cli {

inline bool ParseDouble(const char* text, double min, double max, double* out) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= min && value <= max)) return false;
  *out = value;
  return true;
}

}  // namespace tools_cli
