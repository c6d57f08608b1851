/*
 * Lays out text as positioned glyphs and caches the results. LayoutText parses the rich text, cuts
 * it at newlines and gives each paragraph to a ParagraphLayout, which appends lines and glyphs to
 * the shared result and moves y down. A paragraph resolves bidi levels, fonts and scripts, splits
 * into uniform runs, shapes them with HarfBuzz, and only then breaks into lines, since breaking
 * needs the shaped advances. Indices within a paragraph are relative to its start, while rich-text
 * spans count from the start of the whole text. TextCache keys finished layouts by text and
 * parameters and ages them by frame.
 */
#include "engine/gui/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <functional>

#include "engine/core/scratch_list.h"
#include "engine/gui/rich_text.h"

namespace eng {
namespace {

constexpr size_t kMaxTextLength = 1 << 16;  // code points laid out; the rest is dropped
constexpr size_t kCacheCapacity = 4096;

struct RunStyle {
  float size = 14;
  bool bold = false;
  bool italic = false;
};

// State of one code point, filled in stages: ResolveChars sets the face, script, level, style and
// span, then Shape sets the last two fields. A null face means that no font was found.
struct CharInfo {
  const FontFace* face = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
  int level = 0;
  RunStyle style;
  uint32_t span = 0;
  // Width of the whole cluster, stored on the character its glyphs refer to. In a three-letter
  // ligature the first letter holds it all and the others keep 0.
  float advance = 0;
  bool cluster_start = false;
};

// A stretch that one HarfBuzz call can shape: one face, level, script, size and weight throughout.
// Its glyphs are a contiguous block of the paragraph's glyph list.
struct Run {
  uint32_t begin = 0, end = 0;  // paragraph indices
  uint32_t first_glyph = 0, glyph_count = 0;
};

struct ShapedGlyph {
  uint32_t glyph = 0;
  // Paragraph index of the character that the glyph belongs to; the link from glyphs back to
  // breaks, lines and colours.
  uint32_t cluster = 0;
  float advance = 0, x_offset = 0, y_offset = 0;
};

// The part of a run that falls on one line; a run cut by a line break yields a slice on each side.
struct Slice {
  uint32_t run = 0;
  uint32_t begin = 0, end = 0;
  int level = 0;
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

// Characters that allow a line break next to them without a space. The range includes U+3000, but
// BreakAllowedBefore tests for spaces first.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation, small kana and similar marks that must not begin a line: "日。" stays
// together where "日本" may be split.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．：；？！）」』】〕〉》〙〗｝］ー・‥…ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッ"
      U"ャュョヮヵヶ)]},.!?:;%";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖｛［([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Invisible format controls (zero-width marks, bidi embeddings and isolates, joiners): no font
// draws them, and none must show as a box.
bool IsFormatControl(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

bool IsNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Chinese and Japanese share code points but can need different glyph shapes, and the language
// tells the font which to use. The handles are looked up once and kept.
hb_language_t LanguageOf(const FontFace* face, CjkLanguage cjk) {
  static hb_language_t ja = hb_language_from_string("ja", -1);
  static hb_language_t zh = hb_language_from_string("zh-Hant", -1);
  FontLibrary& lib = FontLibrary::Get();
  if (face && face == lib.Face(FontFamily::Latin, false, false)) return hb_language_get_default();
  return cjk == CjkLanguage::Japanese ? ja : zh;
}

class ParagraphLayout {
 public:
  // Keeps references and a pointer into the rich text, so the text, parameters and output must
  // outlive the object.
  ParagraphLayout(const RichText& rich, uint32_t begin, uint32_t end, const TextParams& params,
                  TextLayout& out)
      : rich_(rich),
        text_(rich.text.data() + begin),
        n_(end - begin),
        begin_(begin),
        params_(params),
        out_(out) {}

  // The order matters: each step reads what the ones before it stored. An empty paragraph returns
  // early, because the later steps assume at least one character.
  void Run(float* y) {
    if (n_ == 0) {
      AddEmptyLine(y);
      return;
    }
    ResolveLevels();
    ResolveChars();
    SplitRuns();
    for (auto& run : runs_.list()) Shape(run);
    ScratchList<std::pair<uint32_t, uint32_t>> lines;
    BreakLines(lines.list());
    for (const auto& [s, e] : lines) EmitLine(s, e, y);
  }

 private:
  const RunStyle StyleOf(const RichSpan& span) const {
    RunStyle st;
    st.size = span.size > 0 ? span.size : params_.font_size;
    st.bold = params_.bold || span.bold;
    st.italic = params_.italic || span.italic;
    return st;
  }

  void AddEmptyLine(float* y) {
    TextLine line;
    line.top = *y;
    line.height = DefaultLineHeight(params_.font_size);
    line.baseline = *y + line.height * 0.8f;
    line.first_glyph = static_cast<uint32_t>(out_.glyphs.size());
    out_.lines.push_back(line);
    *y += line.height;
  }

  void ResolveLevels() {
    ScratchList<FriBidiCharType> kept_types;
    ScratchList<FriBidiBracketType> kept_brackets;
    std::vector<FriBidiCharType>& types = kept_types.list();
    std::vector<FriBidiBracketType>& brackets = kept_brackets.list();
    types.resize(n_);
    brackets.resize(n_);
    levels_.list().resize(n_);
    const auto* str = reinterpret_cast<const FriBidiChar*>(text_);
    fribidi_get_bidi_types(str, static_cast<FriBidiStrIndex>(n_), types.data());
    fribidi_get_bracket_types(str, static_cast<FriBidiStrIndex>(n_), types.data(), brackets.data());
    // A neutral start lets FriBidi take the direction from the text itself and write the result
    // back, which rtl_ then records.
    FriBidiParType dir = FRIBIDI_PAR_ON;
    // Zero reports failure; all levels then become 0 and the paragraph is set left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                            static_cast<FriBidiStrIndex>(n_), &dir,
                                            levels_.list().data()) == 0) {
      std::fill(levels_.begin(), levels_.end(), 0);
    }
    rtl_ = FRIBIDI_IS_RTL(dir);
  }

  void ResolveChars() {
    chars_.list().resize(n_);
    FontLibrary& lib = FontLibrary::Get();
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    uint32_t span = 0;
    for (uint32_t i = 0; i < n_; ++i) {
      const uint32_t at = begin_ + i;
      while (span + 1 < rich_.spans.size() && rich_.spans[span].end <= at) ++span;
      CharInfo& ci = chars_[i];
      ci.span = span;
      ci.style = StyleOf(rich_.spans[span]);
      ci.level = levels_[i];
      ci.script = hb_unicode_script(ufuncs, text_[i]);
      const FontFace* prev = i > 0 ? chars_[i - 1].face : nullptr;
      if (IsFormatControl(text_[i])) {
        // Keeping the neighbour's face avoids a needless run split, for example at a joiner
        // between two letters.
        ci.face = prev ? prev : lib.Primary();  // shaped away, with no advance
      } else if (IsNeutralScript(ci.script) && prev && prev->HasGlyph(text_[i]) &&
                 chars_[i - 1].style.bold == ci.style.bold &&
                 chars_[i - 1].style.italic == ci.style.italic) {
        // Spaces, digits and punctuation stay with the previous font if it can draw them, so they
        // don't cut a run. Size is not compared, as it plays no part in the choice of face.
        ci.face = prev;
      } else {
        ci.face = lib.Pick(text_[i], ci.style.bold, ci.style.italic, params_.cjk);
      }
    }
    // Neutral characters take the script of the text around them.
    hb_script_t last = HB_SCRIPT_COMMON;
    // In this pass neutrals copy the script before them. Those at the very start, such as the
    // bracket in "(abc", have none yet, and the backward pass gives them the script that follows.
    for (auto& ci : chars_) {
      if (IsNeutralScript(ci.script))
        ci.script = last;
      else
        last = ci.script;
    }
    for (auto it = chars_.list().rbegin(); it != chars_.list().rend(); ++it) {
      if (!IsNeutralScript(it->script))
        last = it->script;
      else
        it->script = last;
    }
  }

  // Colour is left out on purpose: glyphs get it one by one in EmitLine, so a colour change does
  // not interrupt joining or ligatures.
  static bool SameRun(const CharInfo& a, const CharInfo& b) {
    return a.face == b.face && a.level == b.level && a.script == b.script &&
           a.style.size == b.style.size && a.style.bold == b.style.bold &&
           a.style.italic == b.style.italic;
  }

  void SplitRuns() {
    uint32_t start = 0;
    for (uint32_t i = 1; i <= n_; ++i) {
      // The step to i == n_ closes the last run, and testing it first keeps chars_[n_] from being
      // read.
      if (i == n_ || !SameRun(chars_[i], chars_[start])) {
        runs_.list().push_back({start, i});
        start = i;
      }
    }
  }

  // The word struct is needed because the method Run hides the type of that name inside this
  // class.
  void Shape(struct Run& run) {
    run.first_glyph = static_cast<uint32_t>(glyphs_.size());
    const CharInfo& ci = chars_[run.begin];
    if (!ci.face) {
      for (uint32_t i = run.begin; i < run.end; ++i) {
        // Without a font each character gets glyph 0 and half the font size as its width, so it
        // still takes up space.
        glyphs_.list().push_back({0, i, ci.style.size * 0.5f, 0, 0});
      }
    } else {
      static thread_local hb_buffer_t* buffer = hb_buffer_create();
      // Clearing also resets direction, script and language, so they are set anew for every run.
      hb_buffer_clear_contents(buffer);
      // HarfBuzz gets the whole paragraph with the run as a window into it. It can then see the
      // neighbours, which Arabic joining needs at run borders, and cluster values come out as
      // paragraph indices.
      hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text_), static_cast<int>(n_),
                          run.begin, static_cast<int>(run.end - run.begin));
      // Odd bidi levels run right to left. HarfBuzz returns such glyphs already in visual order.
      hb_buffer_set_direction(buffer, (ci.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, ci.script);
      hb_buffer_set_language(buffer, LanguageOf(ci.face, params_.cjk));
      hb_shape(ci.face->hb(), buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
      // Converts font units to pixels: at size 16 with 1000 units per em, an advance of 500
      // becomes 8.
      const float scale = ci.style.size / static_cast<float>(ci.face->units_per_em());
      for (unsigned g = 0; g < count; ++g) {
        // After shaping, codepoint holds a glyph index and no longer a character. The clamp keeps
        // the cluster a valid index into chars_.
        glyphs_.list().push_back({info[g].codepoint, std::min(info[g].cluster, n_ - 1),
                           pos[g].x_advance * scale, pos[g].x_offset * scale,
                           pos[g].y_offset * scale});
      }
    }
    run.glyph_count = static_cast<uint32_t>(glyphs_.size()) - run.first_glyph;
    for (uint32_t g = run.first_glyph; g < glyphs_.size(); ++g) {
      // A cluster may have several glyphs, such as a base letter and its marks, so their advances
      // are summed.
      chars_[glyphs_[g].cluster].advance += glyphs_[g].advance;
      chars_[glyphs_[g].cluster].cluster_start = true;
    }
  }

  bool BreakAllowedBefore(uint32_t i) const {
    // Breaking inside a cluster would split a ligature or part a mark from its letter.
    if (i == 0 || !chars_[i].cluster_start) return false;
    const char32_t prev = text_[i - 1], c = text_[i];
    // A space never begins a line; it stays at the end of the one before, where EmitLine trims it.
    if (IsSpace(c)) return false;
    if (IsSpace(prev)) return true;
    if (IsCjk(prev) || IsCjk(c)) return !NoBreakBefore(c) && !NoBreakAfter(prev);
    return false;
  }

  // Fills each line greedily. With limit 50 and characters 10 wide, "aaa bbb" overflows at index
  // 5, falls back to the break at 4 and gives 0..4 and 4..7. A limit of 0 turns wrapping off.
  void BreakLines(std::vector<std::pair<uint32_t, uint32_t>>& lines) const {
    const float limit = params_.wrap_width;
    uint32_t start = 0, last_break = 0;
    float width = 0;
    for (uint32_t i = 0; i < n_; ++i) {
      if (i > start && BreakAllowedBefore(i)) last_break = i;
      // Spaces may hang over the limit without forcing a break. Requiring i > start gives every
      // line at least one character, so a very narrow limit cannot stall the loop.
      if (limit > 0 && i > start && !IsSpace(text_[i]) && chars_[i].cluster_start &&
          width + chars_[i].advance > limit) {
        // A word too long for the line has no break after start and is cut at the current cluster.
        const uint32_t end = last_break > start ? last_break : i;
        lines.emplace_back(start, end);
        start = end;
        width = 0;
        // Characters between the break and i move to the new line, so their widths are counted
        // again.
        for (uint32_t k = start; k < i; ++k) width += chars_[k].advance;
      }
      width += chars_[i].advance;
    }
    lines.emplace_back(start, n_);
  }

  // Runs of the line in visual order (rule L2 of the bidi algorithm).
  void VisualSlices(uint32_t s, uint32_t e, std::vector<Slice>& slices) const {
    for (uint32_t r = 0; r < runs_.size(); ++r) {
      const uint32_t b = std::max(runs_[r].begin, s), en = std::min(runs_[r].end, e);
      if (b < en) slices.push_back({r, b, en, chars_[runs_[r].begin].level});
    }
    int max_level = 0, min_odd = 255;
    for (const Slice& sl : slices) {
      max_level = std::max(max_level, sl.level);
      if (sl.level & 1) min_odd = std::min(min_odd, sl.level);
    }
    // Reverses every stretch at or above each level, from the highest down to the lowest odd one.
    // Slices A0 B1 C2 D1 become A D C B. Without an odd level min_odd stays 255 and nothing moves.
    for (int level = max_level; level >= min_odd && level > 0; --level) {
      for (size_t i = 0; i < slices.size();) {
        if (slices[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < slices.size() && slices[j].level >= level) ++j;
        std::reverse(slices.begin() + static_cast<long>(i), slices.begin() + static_cast<long>(j));
        i = j;
      }
    }
  }

  void EmitLine(uint32_t s, uint32_t e, float* y) {
    // Trailing spaces give no glyphs and no width, so they cannot shift centred or right-aligned
    // text.
    uint32_t visible = e;
    while (visible > s && IsSpace(text_[visible - 1])) --visible;
    ScratchList<Slice> kept_slices;
    std::vector<Slice>& slices = kept_slices.list();
    VisualSlices(s, visible, slices);
    float ascent = 0, descent = 0;
    for (const Slice& sl : slices) {
      const CharInfo& ci = chars_[runs_[sl.run].begin];
      if (!ci.face) {
        ascent = std::max(ascent, ci.style.size * 0.8f);
        descent = std::max(descent, ci.style.size * 0.2f);
        continue;
      }
      const float scale = ci.style.size / static_cast<float>(ci.face->units_per_em());
      ascent = std::max(ascent, ci.face->ascender() * scale);
      // The line gap counts as part of the descent, which puts the extra space below the baseline.
      descent = std::max(descent, (ci.face->descender() + ci.face->line_gap()) * scale);
    }
    // A line of nothing but spaces has no slices and takes the default height.
    if (slices.empty()) {
      const float h = DefaultLineHeight(params_.font_size);
      ascent = h * 0.8f;
      descent = h - ascent;
    }
    TextLine line;
    line.top = *y;
    line.height = ascent + descent;
    line.baseline = *y + ascent;
    line.rtl = rtl_;
    line.first_glyph = static_cast<uint32_t>(out_.glyphs.size());
    float pen = 0;
    for (const Slice& sl : slices) {
      const struct Run& run = runs_[sl.run];
      const CharInfo& ci = chars_[run.begin];
      for (uint32_t g = run.first_glyph; g < run.first_glyph + run.glyph_count; ++g) {
        const ShapedGlyph& sg = glyphs_[g];
        // Selects glyphs by cluster, because a run split over lines keeps one glyph list, and in
        // right-to-left runs the clusters descend.
        if (sg.cluster < sl.begin || sg.cluster >= sl.end) continue;
        const RichSpan& span = rich_.spans[chars_[sg.cluster].span];
        LaidGlyph lg;
        lg.face = ci.face;
        lg.glyph = sg.glyph;
        lg.x = pen + sg.x_offset;
        // HarfBuzz offsets point up while y grows downwards, hence the minus.
        lg.y = line.baseline - sg.y_offset;
        lg.size = ci.style.size;
        lg.advance = sg.advance;
        lg.has_color = span.has_color;
        lg.color = span.color;
        out_.glyphs.push_back(lg);
        pen += sg.advance;
      }
    }
    line.width = pen;
    line.glyph_count = static_cast<uint32_t>(out_.glyphs.size()) - line.first_glyph;
    out_.lines.push_back(line);
    out_.width = std::max(out_.width, pen);
    *y += line.height;
  }

  const RichText& rich_;
  const char32_t* text_;
  uint32_t n_;
  uint32_t begin_;
  const TextParams& params_;
  TextLayout& out_;
  // Lent for the paragraph: text is laid out whenever a label's text changes.
  ScratchList<FriBidiLevel> levels_;
  ScratchList<CharInfo> chars_;
  ScratchList<struct Run> runs_;
  ScratchList<ShapedGlyph> glyphs_;
  bool rtl_ = false;
};

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Copies the bits rather than casting the pointer, which would break the aliasing rules.
uint32_t FloatBits(float f) {
  uint32_t u;
  static_assert(sizeof u == sizeof f);
  __builtin_memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

// Scales the primary font's metrics: 800 + 200 + 100 units of 1000 at size 20 give 22. Without a
// font the factor is 1.2.
float DefaultLineHeight(float font_size) {
  const FontFace* face = FontLibrary::Get().Primary();
  if (!face) return font_size * 1.2f;
  return (face->ascender() + face->descender() + face->line_gap()) * font_size /
         static_cast<float>(face->units_per_em());
}

std::unique_ptr<TextLayout> LayoutText(std::string_view utf8, const TextParams& params) {
  TextParams p = params;
  // The negated comparison is also true for NaN, so that becomes 1 here and a NaN wrap width
  // becomes 0, meaning no wrapping.
  if (!(p.font_size >= 1)) p.font_size = 1;
  if (p.font_size > 512) p.font_size = 512;
  if (!(p.wrap_width >= 0)) p.wrap_width = 0;
  RichText rich = ParseRichText(utf8, p.rich);
  if (rich.text.size() > kMaxTextLength) rich.text.resize(kMaxTextLength);
  auto out = std::make_unique<TextLayout>();
  // About a glyph a character: the list is filled at once rather than grown.
  out->glyphs.reserve(rich.text.size());
  float y = 0;
  uint32_t start = 0;
  const auto size = static_cast<uint32_t>(rich.text.size());
  // Runs one step past the end so that the last paragraph is emitted without a newline. Empty text
  // therefore gives one empty line, and "a\n" gives two lines.
  for (uint32_t i = 0; i <= size; ++i) {
    if (i < size && rich.text[i] != U'\n') continue;
    uint32_t end = i;
    // Treats "\r\n" as one line end by leaving the carriage return out of the paragraph.
    if (end > start && rich.text[end - 1] == U'\r') --end;
    ParagraphLayout(rich, start, end, p, *out).Run(&y);
    start = i + 1;
  }
  out->height = y;
  return out;
}

size_t TextCache::Hash::operator()(const KeyView& k) const {
  uint64_t h = std::hash<std::string_view>()(k.text);
  const TextParams& p = *k.params;
  h = Mix(h, FloatBits(p.font_size));
  h = Mix(h, FloatBits(p.wrap_width));
  // Packs the flags into separate bits with the language above them, so no two combinations
  // overlap: bold and rich give 1 + 4 = 5.
  h = Mix(h, (p.bold ? 1u : 0u) | (p.italic ? 2u : 0u) | (p.rich ? 4u : 0u) |
                 (static_cast<unsigned>(p.cjk) << 3));
  return static_cast<size_t>(h);
}

TextCache& TextCache::Get() {
  static TextCache cache;
  return cache;
}

// The reference stays valid until Evict or Clear drops the entry, so callers should not keep it
// across frames.
const TextLayout& TextCache::Layout(std::string_view utf8, const TextParams& params) {
  const auto it = map_.find(KeyView{utf8, &params});
  if (it != map_.end()) {
    it->second.last_used = frame_;
    return *it->second.layout;
  }
  ++misses_;
  // Evicting before the new layout is made and inserted keeps the entry about to be returned out
  // of reach.
  if (map_.size() >= kCacheCapacity) Evict();
  Entry entry{LayoutText(utf8, params), frame_};
  // Taken before the entry is moved into the map; the move passes on ownership of the layout but
  // leaves it at the same address.
  const TextLayout& layout = *entry.layout;
  map_.emplace(Key{std::string(utf8), params}, std::move(entry));
  return layout;
}

void TextCache::NextFrame() {
  ++frame_;
}

void TextCache::Evict() {
  // Keeps what the current frame and the two before it used: in frame 10, entries last used in
  // frame 7 or earlier go. If all are recent, the map grows beyond its capacity.
  std::erase_if(map_, [this](const auto& kv) { return kv.second.last_used + 2 < frame_; });
  // Entries of this frame stay valid; past four times the capacity the cache starts over.
  if (map_.size() >= 4 * kCacheCapacity) map_.clear();
}

void TextCache::Clear() {
  map_.clear();
}

}  // namespace eng
