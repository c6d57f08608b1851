/*
 * Finds, opens and caches font faces and picks one for a code point. Pick tries the families in
 * turn through Face, which loads a slot on first use; Load asks fontconfig for the file and then
 * searches fixed folders. A FontFace opens its file in both FreeType and HarfBuzz. The single
 * FontLibrary owns the FreeType library and the faces, and the faces have to go first.
 */
#include "engine/gui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

#ifdef VANTRELL_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {
namespace {

const char* FamilyName(FontFamily family) {
  switch (family) {
    case FontFamily::Latin:
      return "DejaVu Sans";
    case FontFamily::Japanese:
      return "Noto Sans CJK JP";
    case FontFamily::Chinese:
      return "Noto Sans CJK TC";
  }
  return "DejaVu Sans";
}

const char* FallbackFile(FontFamily family, bool bold, bool italic) {
  if (family != FontFamily::Latin) return bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
  if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
  if (bold) return "DejaVuSans-Bold.ttf";
  if (italic) return "DejaVuSans-Oblique.ttf";
  return "DejaVuSans.ttf";
}

constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",   "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/noto",     "/usr/share/fonts/noto-cjk",
    "/usr/share/fonts/opentype/noto-cjk", "/usr/local/share/fonts"};

struct Located {
  std::string path;
  int index = 0;
};

// Asks fontconfig; accepts the match only when it is the family asked for.
bool QueryFontconfig(const char* family, bool bold, bool italic, Located* out) {
#ifdef VANTRELL_SANITIZED
  // Fontconfig keeps its configuration for the life of the process. Left out of the leak check,
  // it leaves nothing to report at exit: a report, even a suppressed one, makes every sanitized
  // test that shows text read its whole debug information, about a second each.
  __lsan::ScopedDisabler fontconfig_keeps_its_config;
#endif
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  if (match) {
    FcChar8* got_family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    int weight = 0;
    // Fontconfig answers with its nearest font even when the family is not installed, hence the
    // name comparison. The strings belong to match, so the path is copied before match is
    // destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &got_family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(got_family)) == family) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      // Semi-bold and heavier count as bold. A regular face offered for a bold request is refused,
      // which leaves the folder search to try.
      const bool got_bold = weight >= FC_WEIGHT_DEMIBOLD;
      if (got_bold == bold) {
        out->path = reinterpret_cast<const char*>(file);
        out->index = index;
        found = true;
      }
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// Finds the face of `family` in a collection file by its family name.
int FaceIndexInFile(FT_Library lib, const std::string& path, const char* family) {
  FT_Face probe = nullptr;
  // Index -1 does not select a face; it is FreeType's way to ask how many the file holds.
  if (FT_New_Face(lib, path.c_str(), -1, &probe) != 0) return -1;
  const long count = probe->num_faces;
  FT_Done_Face(probe);
  for (long i = 0; i < count && i < 64; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), i, &face) != 0) continue;
    const bool same = face->family_name && std::string_view(face->family_name) == family;
    FT_Done_Face(face);
    if (same) return static_cast<int>(i);
  }
  return -1;
}

bool SearchFolders(FT_Library lib, FontFamily family, bool bold, bool italic, Located* out) {
  const char* file = FallbackFile(family, bold, italic);
  for (const char* folder : kFontFolders) {
    const std::string path = std::string(folder) + "/" + file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    const int index = FaceIndexInFile(lib, path, FamilyName(family));
    if (index < 0) continue;
    out->path = path;
    out->index = index;
    return true;
  }
  return false;
}

}  // namespace

// A failed open leaves ft_ null and returns before anything uses it; Load asks ok() and drops such
// a face.
FontFace::FontFace(FT_Library library, std::string path, int index, bool synthetic_italic)
    : path_(std::move(path)), index_(index), synthetic_italic_(synthetic_italic) {
  if (FT_New_Face(library, path_.c_str(), index, &ft_) != 0) {
    ft_ = nullptr;
    return;
  }
  FT_Select_Charmap(ft_, FT_ENCODING_UNICODE);
  upem_ = ft_->units_per_EM > 0 ? ft_->units_per_EM : 1000;
  // The OS/2 typographic metrics when the font sets them, as text engines do.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF; bit 7 of fsSelection asks for the
  // typographic metrics.
  if (os2 && os2->version != 0xFFFF && (os2->fsSelection & (1 << 7))) {
    ascender_ = os2->sTypoAscender;
    descender_ = -os2->sTypoDescender;
    line_gap_ = os2->sTypoLineGap;
  } else {
    // Descenders are negative in the font and kept positive here. With ascender 900, descender
    // -300 and height 1300 the gap is 1300 - 1200 = 100; a height below 1200 would make it
    // negative, so it is held at 0.
    ascender_ = ft_->ascender;
    descender_ = -ft_->descender;
    line_gap_ = static_cast<float>(ft_->height) - (ascender_ + descender_);
    if (line_gap_ < 0) line_gap_ = 0;
  }
  hb_blob_t* blob = hb_blob_create_from_file(path_.c_str());
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  // The HarfBuzz face keeps its own reference to the blob, and the font one to the face, so both
  // local references can be dropped and the data lives until hb_ is destroyed.
  hb_blob_destroy(blob);
  hb_ = hb_font_create(face);
  hb_face_destroy(face);
  hb_ot_font_set_funcs(hb_);
  // Scaling by upem_ makes HarfBuzz report positions in font units, like the metrics above.
  hb_font_set_scale(hb_, upem_, upem_);
}

FontFace::~FontFace() {
  if (hb_) hb_font_destroy(hb_);
  if (ft_) FT_Done_Face(ft_);
}

bool FontFace::HasGlyph(uint32_t codepoint) const {
  return ft_ && FT_Get_Char_Index(ft_, codepoint) != 0;
}

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_) != 0) {
    ft_ = nullptr;
    Log::Error("gui: FreeType did not start; text is drawn without fonts");
  }
}

FontLibrary::~FontLibrary() {
  // FT_Done_FreeType also frees faces still open, so a FontFace destroyed after it would release
  // its face a second time.
  for (Slot& s : slots_) s.face.reset();
  if (ft_) FT_Done_FreeType(ft_);
}

int FontLibrary::SlotIndex(FontFamily family, bool bold, bool italic) {
  // Four slots to a family, one for each style: a family of value 1 in bold italic gets 1 * 4 + 2
  // + 1 = 7.
  return static_cast<int>(family) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
}

std::unique_ptr<FontFace> FontLibrary::Load(FontFamily family, bool bold, bool italic) {
  if (!ft_) return nullptr;
  const char* name = FamilyName(family);
  // The CJK fonts have no italic face; their upright face is slanted when drawn.
  const bool has_italic = family == FontFamily::Latin;
  Located where;
  if (!QueryFontconfig(name, bold, italic && has_italic, &where) &&
      !SearchFolders(ft_, family, bold, italic && has_italic, &where)) {
    // Quiet, since Face falls back to the regular face; if that is missing too, its own load
    // warns.
    if (bold || italic) return nullptr;
    Log::Warn("gui: font \"", name, "\" not found");
    return nullptr;
  }
  auto face = std::make_unique<FontFace>(ft_, where.path, where.index, italic && !has_italic);
  if (!face->ok()) {
    Log::Warn("gui: cannot open font ", where.path);
    return nullptr;
  }
  return face;
}

const FontFace* FontLibrary::Face(FontFamily family, bool bold, bool italic) {
  Slot& slot = slots_[SlotIndex(family, bold, italic)];
  if (!slot.tried) {
    // Set whether or not the load works, so a missing font is searched for and logged only once.
    slot.tried = true;
    slot.face = Load(family, bold, italic);
  }
  if (slot.face) return slot.face.get();
  // A missing bold or italic face falls back to the regular one.
  if (bold || italic) return Face(family, false, false);
  return nullptr;
}

const FontFace* FontLibrary::Pick(uint32_t codepoint, bool bold, bool italic, CjkLanguage cjk) {
  const FontFamily first =
      cjk == CjkLanguage::Japanese ? FontFamily::Japanese : FontFamily::Chinese;
  const FontFamily second =
      cjk == CjkLanguage::Japanese ? FontFamily::Chinese : FontFamily::Japanese;
  // Latin goes first, so a character found there is not taken from a CJK font. Japanese and
  // Chinese share code points whose shapes differ, so the language's own font is asked before the
  // other.
  for (FontFamily family : {FontFamily::Latin, first, second}) {
    const FontFace* face = Face(family, bold, italic);
    if (face && face->HasGlyph(codepoint)) return face;
  }
  return nullptr;
}

}  // namespace eng
