/*
 * Lays out short strings and checks glyph ids, positions, faces, widths and line breaks, then
 * style measurement, the layout cache and rich-text parsing. Expected glyphs are not written down
 * as numbers: a letter is laid out by itself and its glyph id is compared with those in the longer
 * text, so the checks do not depend on one font's numbering. Tests of shaping, breaking and
 * measuring begin with REQUIRE_FONTS and skip when a face is missing, while the cache and
 * rich-text tests run either way. The font library and the text cache are shared through Get(), so
 * state carries over from test to test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/font_library.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/rich_text.h"
#include "engine/gui/text_layout.h"

namespace eng {
namespace {

bool FontsInstalled() {
  FontLibrary& lib = FontLibrary::Get();
  return lib.Face(FontFamily::Latin, false, false) &&
         lib.Face(FontFamily::Japanese, false, false) &&
         lib.Face(FontFamily::Chinese, false, false);
}

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in;
// inside a helper it would leave only the helper and the test would run on.
#define REQUIRE_FONTS() \
  if (!FontsInstalled()) GTEST_SKIP() << "fonts-dejavu-core and fonts-noto-cjk are needed"

std::vector<uint32_t> GlyphIds(const TextLayout& layout) {
  std::vector<uint32_t> ids;
  for (const LaidGlyph& g : layout.glyphs) ids.push_back(g.glyph);
  return ids;
}

TEST(Text, ArabicIsJoinedAndRightToLeft) {
  REQUIRE_FONTS();
  const std::string word = "العربية";
  const auto layout = LayoutText(word, {});
  ASSERT_EQ(layout->lines.size(), 1u);
  EXPECT_TRUE(layout->lines[0].rtl);
  // The word has seven letters; six glyphs are accepted too, since a font may draw two letters as
  // one ligature.
  ASSERT_GE(layout->glyphs.size(), 6u);
  // Visual order: the first letter of the word is drawn rightmost.
  const auto lam = LayoutText("ل", {});
  const auto alone = GlyphIds(*LayoutText("ع", {}));
  std::vector<float> xs;
  for (const LaidGlyph& g : layout->glyphs) xs.push_back(g.x);
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // Joined: the letters inside the word take other glyph forms than standing alone.
  const std::vector<uint32_t> ids = GlyphIds(*layout);
  // Both letters join a neighbour here: ain stands between two letters and lam opens a joined
  // group after alef, so neither may show its standalone glyph.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), alone[0]), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), lam->glyphs[0].glyph), 0);
  // The last letter (teh marbuta, final form) comes first from the left.
  const auto teh = LayoutText("ة", {});
  EXPECT_NE(ids.front(), teh->glyphs[0].glyph);
}

TEST(Text, NumbersAndLatinInsideArabicKeepTheirOrder) {
  REQUIRE_FONTS();
  const auto layout = LayoutText("العربية 123 abc", {});
  const auto one = LayoutText("1", {})->glyphs[0].glyph;
  const auto three = LayoutText("3", {})->glyphs[0].glyph;
  const auto a = LayoutText("a", {})->glyphs[0].glyph;
  const auto c = LayoutText("c", {})->glyphs[0].glyph;
  float x1 = -1, x3 = -1, xa = -1, xc = -1;
  for (const LaidGlyph& g : layout->glyphs) {
    // Each of the four characters occurs once in the text, so a match gives its one position.
    if (g.glyph == one) x1 = g.x;
    if (g.glyph == three) x3 = g.x;
    if (g.glyph == a) xa = g.x;
    if (g.glyph == c) xc = g.x;
  }
  EXPECT_LT(x1, x3);  // digits read left to right
  EXPECT_LT(xa, xc);
  // In a right-to-left paragraph the Latin word that comes last is leftmost.
  EXPECT_LT(xc, x1);
}

TEST(Text, FormatControlsTakeNoRoomAndNoBox) {
  REQUIRE_FONTS();
  const float plain = LayoutText("ab", {})->width;
  // Every string is "ab" plus invisible direction marks or a zero-width space, so an advance given
  // to any of them would make the line wider than plain "ab".
  for (const char* text : {"\u2066a\u2069b", "a\u200Fb", "\u2067ab\u2069", "a\uFEFFb"}) {
    const auto layout = LayoutText(text, {});
    for (const LaidGlyph& g : layout->glyphs) EXPECT_NE(g.face, nullptr) << text;
    EXPECT_NEAR(layout->width, plain, 0.01f) << text;
  }
}

TEST(Text, JapaneseBreaksBetweenCharacters) {
  REQUIRE_FONTS();
  TextParams p;
  p.font_size = 20;
  // At size 20 this is 110 units: five full-width characters take 100 and a sixth would need 120.
  // The text has fifteen characters and no spaces, so breaking only at spaces would leave a single
  // line.
  p.wrap_width = 20 * 5.5f;  // about five characters
  const auto layout = LayoutText("日本語のテキストを折り返します", p);
  ASSERT_GE(layout->lines.size(), 3u);
  for (const TextLine& line : layout->lines) {
    EXPECT_GT(line.glyph_count, 0u);
    EXPECT_LE(line.width, p.wrap_width);
  }
}

TEST(Text, NoBreakBeforeClosingPunctuation) {
  REQUIRE_FONTS();
  TextParams p;
  p.font_size = 20;
  const float one = LayoutText("日", p)->width;
  p.wrap_width = one * 3.5f;
  // Three characters fit; the full stop must not start the second line.
  const auto layout = LayoutText("日本語。日本", p);
  ASSERT_GE(layout->lines.size(), 2u);
  // The third character would fit, but the full stop after it would not. As no break is allowed
  // between those two, both move down and the first line keeps two glyphs.
  EXPECT_EQ(layout->lines[0].glyph_count, 2u);  // the break moves before the last character
  const uint32_t stop = LayoutText("。", p)->glyphs[0].glyph;
  // first_glyph is an index into the glyph list that all lines of the layout share.
  EXPECT_NE(layout->glyphs[layout->lines[1].first_glyph].glyph, stop);
}

TEST(Text, JapaneseAndChineseTakeTheirOwnFaces) {
  REQUIRE_FONTS();
  TextParams ja, zh;
  zh.cjk = CjkLanguage::TraditionalChinese;
  // The same code points serve both languages, so only the cjk parameter can tell which face to
  // take.
  const auto a = LayoutText("中國", ja), b = LayoutText("中國", zh);
  ASSERT_EQ(a->glyphs.size(), 2u);
  EXPECT_NE(a->glyphs[0].face, b->glyphs[0].face);
  EXPECT_EQ(LayoutText("Ab", ja)->glyphs[0].face, FontLibrary::Get().Primary());
}

TEST(Text, WrappedParagraphMeasures) {
  REQUIRE_FONTS();
  GUIStyle style;
  style.word_wrap = true;
  style.font_size = 16;
  // The sides add up to 8 across and 4 down, which is where the 192 (200 - 8) and the + 4 below
  // come from.
  style.padding = {4, 4, 2, 2};
  const GUIContent paragraph(
      "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.");
  const float line = DefaultLineHeight(16);
  const Vector2 unwrapped = style.CalcSize(paragraph);
  // CalcSize measures the paragraph on one line even though word_wrap is set; only CalcHeight is
  // given a width to wrap to.
  EXPECT_NEAR(unwrapped.y, std::ceil(line) + 4, 1.0f);
  const float narrow = style.CalcHeight(paragraph, 200);
  const float wide = style.CalcHeight(paragraph, 400);
  EXPECT_GT(narrow, wide);
  const TextLayout& layout = TextCache::Get().Layout(paragraph.text, style.TextParamsFor(192));
  EXPECT_GE(layout.lines.size(), 3u);
  for (const TextLine& l : layout.lines) EXPECT_LE(l.width, 192);
  EXPECT_NEAR(narrow, std::ceil(layout.height) + 4, 0.01f);
  style.fixed_height = 50;
  // A fixed height replaces the measured one, padding included: 50, not 54.
  EXPECT_EQ(style.CalcHeight(paragraph, 200), 50);
}

TEST(Text, LayoutsAreCachedByTextAndParameters) {
  TextCache& cache = TextCache::Get();
  TextParams p;
  p.font_size = 17;
  cache.Layout("cached label", p);
  // Read after the first call, so the count does not depend on what earlier tests put in the
  // shared cache.
  const uint64_t misses = cache.misses();
  for (int i = 0; i < 10; ++i) cache.Layout("cached label", p);
  EXPECT_EQ(cache.misses(), misses);
  p.font_size = 18;
  cache.Layout("cached label", p);
  EXPECT_EQ(cache.misses(), misses + 1);
}

struct RichCase {
  const char* input;
  const char* visible;
};

TEST(RichText, MalformedTagsStayAsText) {
  // A tag is removed only if its value is valid and it is properly closed; otherwise its
  // characters stay visible. In the crossed case, </b> arrives while <i> is innermost and stays as
  // text, </i> then closes <i>, and <b> is left unclosed, which gives "<b>x</b>".
  const RichCase cases[] = {
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"<b>unclosed", "<b>unclosed"},
      {"</i>stray", "</i>stray"},
      {"<size=99999>big</size>", "<size=99999>big</size>"},
      {"<size=-3>x</size>", "<size=-3>x</size>"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},
      {"<b><i>x</b></i>", "<b>x</b>"},
      {"<b", "<b"},
      {"a < b > c", "a < b > c"},
      {"<>", "<>"},
      {"<color=red>ok</color> <b>bold</b>", "ok bold"},
      {"<size=30><i>s</i></size>", "s"},
  };
  for (const RichCase& c : cases) {
    const RichText rich = ParseRichText(c.input, true);
    std::string visible;
    for (char32_t ch : rich.text) AppendUtf8(ch, visible);
    EXPECT_EQ(visible, c.visible) << c.input;
  }
}

TEST(RichText, TagsStyleTheirSpans) {
  const RichText rich = ParseRichText("a<color=#FF000080>b<b>c</b></color><size=20>d</size>", true);
  // One span for each change of style: a, b, c and d. The bold c sits inside the colour tag and
  // keeps that colour.
  ASSERT_EQ(rich.spans.size(), 4u);
  EXPECT_FALSE(rich.spans[0].has_color);
  EXPECT_TRUE(rich.spans[1].has_color);
  EXPECT_NEAR(rich.spans[1].color.a, 128 / 255.0f, 1e-3f);
  EXPECT_TRUE(rich.spans[2].bold && rich.spans[2].has_color);
  EXPECT_EQ(rich.spans[3].size, 20);
  EXPECT_EQ(ParseRichText("<b>x</b>", false).text, U"<b>x</b>");
}

TEST(RichText, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split after \xFF because the b would otherwise be read as another hex digit of
  // the escape. The last two bytes start a three-byte character that never ends, and each becomes
  // a replacement of its own.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b\xE2\x82"),
            U"a\uFFFDb\uFFFD\uFFFD");
  // An overlong encoding, an unclosed tag and a byte that UTF-8 never uses must still give a
  // layout with at least one line.
  const auto layout = LayoutText("\xC0\x80<color=red>\xF5", {.rich = true});
  EXPECT_FALSE(layout->lines.empty());
}

}  // namespace
}  // namespace eng
