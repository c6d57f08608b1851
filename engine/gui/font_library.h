#pragma once
// The fonts of the GUI, found at run time: DejaVu Sans for Latin, Cyrillic and Arabic, Noto Sans
// CJK (its Japanese face for Japanese, its Traditional Chinese face for Chinese). Shaping uses
// HarfBuzz at the font's own units, so metrics never depend on rasterisation or the GPU.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_font_t hb_font_t;

namespace eng {

// Which CJK face Han characters take.
enum class CjkLanguage { Japanese = 0, TraditionalChinese = 1 };

enum class FontFamily { Latin = 0, Japanese = 1, Chinese = 2 };

class FontFace {
 public:
  FontFace(FT_Library library, std::string path, int index, bool synthetic_italic);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool ok() const { return ft_ != nullptr && hb_ != nullptr; }
  bool HasGlyph(uint32_t codepoint) const;
  // In font units.
  int units_per_em() const { return upem_; }
  float ascender() const { return ascender_; }    // positive, above the baseline
  float descender() const { return descender_; }  // positive, below the baseline
  float line_gap() const { return line_gap_; }
  hb_font_t* hb() const { return hb_; }
  FT_Face ft() const { return ft_; }
  bool synthetic_italic() const { return synthetic_italic_; }
  const std::string& path() const { return path_; }
  int index() const { return index_; }

 private:
  std::string path_;
  int index_ = 0;
  FT_Face ft_ = nullptr;
  hb_font_t* hb_ = nullptr;
  int upem_ = 1000;
  float ascender_ = 800, descender_ = 200, line_gap_ = 0;
  bool synthetic_italic_ = false;
};

class FontLibrary {
 public:
  // The process-wide library; faces load on first use.
  static FontLibrary& Get();
  ~FontLibrary();

  // Null when the font is not installed (logged once).
  const FontFace* Face(FontFamily family, bool bold, bool italic);
  // The first face of the fallback chain that has the character: Latin, then the CJK face of
  // `cjk`, then the other CJK face. Null when none has it.
  const FontFace* Pick(uint32_t codepoint, bool bold, bool italic, CjkLanguage cjk);
  // The face whose metrics set the default line height.
  const FontFace* Primary() { return Face(FontFamily::Latin, false, false); }

 private:
  FontLibrary();
  struct Slot {
    bool tried = false;
    std::unique_ptr<FontFace> face;
  };
  static int SlotIndex(FontFamily family, bool bold, bool italic);
  std::unique_ptr<FontFace> Load(FontFamily family, bool bold, bool italic);

  FT_Library ft_ = nullptr;
  Slot slots_[12];
};

}  // namespace eng
