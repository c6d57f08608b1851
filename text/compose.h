#pragma once
// Texts composed in code from translated words and values. In a right-to-left line a number or
// a Latin run takes its direction from the Arabic around it: "+20" shows as "20+", a " s" unit
// lands before its number, and a line that starts with Latin ("VS(3)") is laid out left to
// right. In a right-to-left language such runs are wrapped in a left-to-right isolate
// (U+2066 ... U+2069); every other language gets them unchanged.
#include <string>
#include <string_view>

namespace text_table {

inline constexpr int kArabic = 4;

bool RightToLeft(int language);

// `run` kept as one left-to-right piece inside a line of `language`.
std::string Isolate(std::string_view run, int language);

}  // namespace text_table
