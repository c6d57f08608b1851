#pragma once
// Shaped, bidi-ordered, line-broken text. A layout depends only on the text and its
// parameters, never on the GPU; layouts are cached, so text redrawn every frame is shaped once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gui/font_library.h"
#include "engine/math/color.h"

namespace eng {

struct TextParams {
  float font_size = 14;  // pixels
  bool bold = false;
  bool italic = false;
  bool rich = false;
  float wrap_width = 0;  // > 0: break lines to fit
  CjkLanguage cjk = CjkLanguage::Japanese;

  bool operator==(const TextParams&) const = default;
};

struct LaidGlyph {
  const FontFace* face = nullptr;  // null: no font has the character (drawn as a box)
  uint32_t glyph = 0;
  float x = 0;  // pen position from the line's left edge
  float y = 0;  // baseline from the layout's top
  float size = 0;
  float advance = 0;
  bool has_color = false;
  Color color;
};

struct TextLine {
  float width = 0;
  float top = 0;
  float height = 0;
  float baseline = 0;  // from the layout's top
  uint32_t first_glyph = 0;
  uint32_t glyph_count = 0;
  bool rtl = false;  // paragraph direction
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0;
  float height = 0;
};

// Line height of the default font at a size, in pixels.
float DefaultLineHeight(float font_size);

// Lays text out without the cache.
std::unique_ptr<TextLayout> LayoutText(std::string_view utf8, const TextParams& params);

class TextCache {
 public:
  static TextCache& Get();
  const TextLayout& Layout(std::string_view utf8, const TextParams& params);
  // Ages entries; call once per frame. Entries unused for a few frames go when the cache is full.
  void NextFrame();
  void Clear();
  size_t size() const { return map_.size(); }
  uint64_t misses() const { return misses_; }

 private:
  struct Key {
    std::string text;
    TextParams params;
  };
  struct KeyView {
    std::string_view text;
    const TextParams* params;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, &k.params}); }
  };
  struct Equal {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.text, &k.params}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a), y = View(b);
      return x.text == y.text && *x.params == *y.params;
    }
  };
  struct Entry {
    std::unique_ptr<TextLayout> layout;
    uint64_t last_used = 0;
  };
  void Evict();

  std::unordered_map<Key, Entry, Hash, Equal> map_;
  uint64_t frame_ = 0;
  uint64_t misses_ = 0;
};

}  // namespace eng
