/*
 * Looks up an installed font face by exact family and style, then tells which code points of a
 * UTF-8 text that face cannot draw. FindFontFace asks fontconfig first and opens font files one by
 * one with FreeType only when that gives no exact match. What it returns is a file path and a face
 * index, and MissingGlyphs opens the face again from those two, so no FreeType or fontconfig
 * handle outlives a call.
 */
#include "font_coverage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace text_check {
namespace {

// Searched in order, so the two narrow folders are tried before their parents, whose recursive
// scan covers them again. A folder that does not exist only sets the error code and is passed
// over.
constexpr std::array<const char*, 4> kFontFolders = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Done_FreeType also frees the faces of its library, so callers declare the Library before any
// Face; the faces are then destroyed first.
Library OpenLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  return Library(library);
}

Face OpenFace(FT_Library library, const std::string& file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &face) != 0) return nullptr;
  return Face(face);
}

// FreeType leaves these names null when the font gives none, and comparing a string_view with a
// null pointer is undefined, hence the checks in front.
bool FaceIs(FT_Face face, std::string_view family, std::string_view style) {
  return face->family_name != nullptr && face->style_name != nullptr &&
         family == face->family_name && style == face->style_name;
}

std::optional<FontFace> FindWithFontconfig(std::string_view family, std::string_view style) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  const std::string family_text(family);
  const std::string style_text(style);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_text.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style_text.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<FontFace> found;
  // FcFontMatch returns the nearest font even when the wanted one is not installed, so the names
  // of the match are compared with the request before it is accepted.
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* matched_family = nullptr;
    FcChar8* matched_style = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
        FcPatternGetString(match, FC_STYLE, 0, &matched_style) == FcResultMatch &&
        family == reinterpret_cast<const char*>(matched_family) &&
        style == reinterpret_cast<const char*>(matched_style)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The strings got from the match belong to that pattern; they are copied here, before the
      // pattern is destroyed.
      found = FontFace{family_text, style_text, reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

std::optional<FontFace> FindInFolders(std::string_view family, std::string_view style) {
  const Library library = OpenLibrary();
  if (!library) return std::nullopt;
  for (const char* folder : kFontFolders) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      // The continue still runs increment, which overwrites the error code, so one unreadable
      // entry does not end the scan.
      if (!it->is_regular_file(error)) continue;
      const std::string file = it->path().string();
      const Face first = OpenFace(library.get(), file, 0);
      if (!first) continue;
      // The face count is known only after a face is open, so face 0 is opened first and reused; a
      // collection of three opens just 1 and 2 here.
      for (int index = 0; index < first->num_faces; ++index) {
        const Face face = index == 0 ? nullptr : OpenFace(library.get(), file, index);
        FT_Face current = index == 0 ? first.get() : face.get();
        if (current != nullptr && FaceIs(current, family, style)) {
          return FontFace{std::string(family), std::string(style), file, index};
        }
      }
    }
  }
  return std::nullopt;
}

// Decodes UTF-8; false on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Keeps the payload bits of the lead byte. For D8 A7 the length is 2 and the mask 0x1F, giving
    // 0x18; the next byte adds 0x27, which makes U+0627.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(code);
    i += length;
  }
  return true;
}

}  // namespace

std::optional<FontFace> FindFontFace(std::string_view family, std::string_view style) {
  if (auto found = FindWithFontconfig(family, style)) return found;
  return FindInFolders(family, style);
}

// An empty result also comes back on failure, so callers must look at *error, which is left
// untouched on success.
std::vector<char32_t> MissingGlyphs(const FontFace& font, std::string_view utf8,
                                    std::string* error) {
  std::vector<char32_t> missing;
  std::vector<char32_t> code_points;
  if (!DecodeUtf8(utf8, code_points)) {
    *error = "not valid UTF-8";
    return missing;
  }
  const Library library = OpenLibrary();
  const Face face = library ? OpenFace(library.get(), font.file, font.index) : nullptr;
  if (!face) {
    *error = "cannot open " + font.file;
    return missing;
  }
  for (char32_t code : code_points) {
    // Glyph index 0 stands for a character the face does not map.
    if (FT_Get_Char_Index(face.get(), code) != 0) continue;
    if (std::find(missing.begin(), missing.end(), code) == missing.end()) missing.push_back(code);
  }
  return missing;
}

std::string CodePointName(char32_t code_point) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code_point));
  return buffer;
}

}  // namespace text_check
