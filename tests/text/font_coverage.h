#pragma once
// Finds the fonts the GUI ships and tells which characters a face has no glyph for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text_check {

struct FontFace {
  std::string family;  // e.g. "DejaVu Sans"
  std::string style;   // e.g. "Book"
  std::string file;
  int index = 0;  // face index inside a collection file
};

// Locates `family` in `style` through fontconfig, else by scanning the standard Debian font
// folders. Nothing when no installed face has exactly that family and style.
std::optional<FontFace> FindFontFace(std::string_view family, std::string_view style);

// Code points of `utf8` with no glyph in the face, each once, in order of first use. Sets
// *error when the face cannot be opened or `utf8` is not valid UTF-8.
std::vector<char32_t> MissingGlyphs(const FontFace& face, std::string_view utf8,
                                    std::string* error);

std::string CodePointName(char32_t code_point);  // "U+0627"

}  // namespace text_check
