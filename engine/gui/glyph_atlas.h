#pragma once
// Glyph bitmaps rasterised with FreeType into one growing RGBA texture (white, coverage in
// alpha). Only drawing needs it; measuring never rasterises.
#include <cstdint>
#include <unordered_map>

#include "engine/gui/gui_texture.h"
#include "engine/math/rect.h"

namespace eng {

class FontFace;

struct AtlasGlyph {
  Rect uv;          // 0..1 in the atlas
  float left = 0;   // bitmap offset from the pen, pixels
  float top = 0;    // bitmap top above the baseline, pixels
  float width = 0;  // bitmap size, pixels
  float height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kStartSize = 512;
  static constexpr int kMaxSize = 4096;

  static GlyphAtlas& Get();
  GlyphAtlas();

  // Null for a glyph with no pixels (space) or one that cannot be rendered.
  const AtlasGlyph* Find(const FontFace* face, uint32_t glyph, float size);
  GuiTexture& texture() { return texture_; }
  // Bumped when the atlas was cleared and every glyph must be looked up again.
  uint32_t generation() const { return generation_; }

 private:
  struct Key {
    const FontFace* face;
    uint32_t glyph;
    uint32_t size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Slot {
    bool empty = true;
    AtlasGlyph glyph;
  };
  Slot Rasterise(const Key& key);
  bool Place(int w, int h, int* x, int* y);
  bool Grow();
  void Reset();

  GuiTexture texture_;
  std::unordered_map<Key, Slot, KeyHash> glyphs_;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
