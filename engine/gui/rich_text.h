#pragma once
// Rich-text tags of labels: <color=name|#RRGGBB|#RRGGBBAA>, <b>, <i>, <size=N>, each closed by
// its end tag and properly nested. A tag that is malformed, unknown, unclosed or closes out of
// order stays in the text as it was written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace eng {

struct RichSpan {
  uint32_t begin = 0;  // code point indices into RichText::text
  uint32_t end = 0;
  bool bold = false;
  bool italic = false;
  bool has_color = false;
  Color color;
  float size = 0;  // 0: the base size
};

struct RichText {
  std::u32string text;
  std::vector<RichSpan> spans;  // cover the text in order
};

// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(char32_t c, std::string& out);
size_t Utf8Length(std::string_view utf8);

// With `rich` false the whole text is one plain span.
RichText ParseRichText(std::string_view utf8, bool rich);
// A colour name (red, lightblue, …) or hex; false when it is neither.
bool ParseColorValue(std::string_view value, Color* out);

}  // namespace eng
