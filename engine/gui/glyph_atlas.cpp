/*
 * Caches glyph bitmaps in one shared texture, rendering a glyph the first time it is asked for.
 * Find looks up face, glyph and rounded size; on a miss Rasterise renders through FreeType, Place
 * reserves a spot on the current shelf, and Grow or Reset makes room when that fails. Reset drops
 * the whole cache, so pointers from Find die with it and generation() changes.
 */
#include "engine/gui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/gui/font_library.h"

namespace eng {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.face);
  h ^= (static_cast<size_t>(k.glyph) << 1) + 0x9E3779B9u + (h << 6) + (h >> 2);
  h ^= (static_cast<size_t>(k.size) << 7) + (h << 6) + (h >> 2);
  return h;
}

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(kStartSize, kStartSize) {
  texture_.name = "glyph atlas";
}

const AtlasGlyph* GlyphAtlas::Find(const FontFace* face, uint32_t glyph, float size) {
  if (!face) return nullptr;
  // Sizes share an entry after rounding: 15.6 and 16.2 both become 16.
  const Key key{face, glyph, static_cast<uint32_t>(std::clamp(std::lround(size), 1L, 512L))};
  auto it = glyphs_.find(key);
  // Rasterise finishes before emplace inserts, so a Reset inside it cannot wipe the new entry.
  // Blank and failed glyphs are stored as empty, which avoids rendering them again on later calls.
  if (it == glyphs_.end()) it = glyphs_.emplace(key, Rasterise(key)).first;
  return it->second.empty ? nullptr : &it->second.glyph;
}

// Fills shelves from left to right with a one-pixel gap: a glyph 10 wide at x 1 puts the next at x
// 12.
bool GlyphAtlas::Place(int w, int h, int* x, int* y) {
  if (w + 2 > texture_.width() || h + 2 > texture_.height()) return false;
  if (shelf_x_ + w + 1 > texture_.width()) {
    shelf_y_ += shelf_h_ + 1;
    shelf_x_ = 1;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h + 1 > texture_.height()) return false;
  *x = shelf_x_;
  *y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

// Doubles the height (keeping the pixels), then the width (starting over).
bool GlyphAtlas::Grow() {
  if (texture_.height() < kMaxSize) {
    std::vector<uint8_t> old = texture_.pixels();
    const int w = texture_.width(), h = texture_.height();
    texture_.Resize(w, h * 2);
    texture_.Write(0, 0, w, h, old.data());
    // Pixels keep their rows while the height doubles, so v halves: row 128 goes from 128/512 =
    // 0.25 to 128/1024 = 0.125.
    for (auto& [key, slot] : glyphs_) {
      slot.glyph.uv.y *= 0.5f;
      slot.glyph.uv.height *= 0.5f;
    }
    return true;
  }
  if (texture_.width() < kMaxSize) {
    texture_.Resize(texture_.width() * 2, texture_.height());
    Reset();
    return true;
  }
  return false;
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  texture_.Clear();
  shelf_x_ = shelf_y_ = 1;
  shelf_h_ = 0;
  ++generation_;
}

GlyphAtlas::Slot GlyphAtlas::Rasterise(const Key& key) {
  Slot slot;
  FT_Face ft = key.face->ft();
  if (FT_Set_Pixel_Sizes(ft, 0, key.size) != 0) return slot;
  if (FT_Load_Glyph(ft, key.glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return slot;
  // The slant works on the outline, so it must precede rendering.
  if (key.face->synthetic_italic()) FT_GlyphSlot_Oblique(ft->glyph);
  if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return slot;
  const FT_Bitmap& bm = ft->glyph->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w == 0 || h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return slot;
  int x = 0, y = 0;
  while (!Place(w, h, &x, &y)) {
    if (!Grow()) {
      Reset();
      if (!Place(w, h, &x, &y)) return slot;
      break;
    }
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = bm.buffer[row * bm.pitch + col];
    }
  }
  texture_.Write(x, y, w, h, rgba.data());
  // Taken after Place succeeded, because Grow may have changed the size.
  const auto tw = static_cast<float>(texture_.width()), th = static_cast<float>(texture_.height());
  slot.empty = false;
  slot.glyph.uv = Rect(x / tw, y / th, w / tw, h / th);
  slot.glyph.left = static_cast<float>(ft->glyph->bitmap_left);
  slot.glyph.top = static_cast<float>(ft->glyph->bitmap_top);
  slot.glyph.width = static_cast<float>(w);
  slot.glyph.height = static_cast<float>(h);
  return slot;
}

}  // namespace eng
