// Composed texts in a right-to-left language, checked through the shaper: the order in which
// the glyphs of numbers, units and Latin runs are laid out in the line.
#include "text/compose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/font_library.h"
#include "engine/gui/text_layout.h"
#include "text/language_data.h"

namespace {

using text_table::Isolate;
using text_table::kArabic;
using text_table::kEnglish;

const std::string& Arabic(std::string_view list, int id) {
  static const text_table::LanguageData data =
      text_table::LoadLanguageData(eng::Resources(eng::Runtime::DefaultDataDir()).Resolve("text"));
  return data.texts[text_table::FindListShape(list)][kArabic][static_cast<size_t>(id)];
}

uint32_t GlyphOf(const char* character) {
  return eng::LayoutText(character, {})->glyphs.at(0).glyph;
}

// Left edges of the glyphs of `characters` in the line, in the order the characters are given;
// -1 for a character the line does not show.
std::vector<float> LeftEdges(const eng::TextLayout& layout,
                             const std::vector<const char*>& characters) {
  std::vector<float> xs;
  for (const char* c : characters) {
    const uint32_t glyph = GlyphOf(c);
    float x = -1;
    for (const eng::LaidGlyph& g : layout.glyphs) {
      if (g.face && g.glyph == glyph) x = g.x;
    }
    xs.push_back(x);
  }
  return xs;
}

// The left edge of the leftmost glyph of `word` in the line.
float LeftmostOf(const eng::TextLayout& layout, const std::string& word) {
  const auto alone = eng::LayoutText(word, {});
  std::vector<uint32_t> ids;
  for (const eng::LaidGlyph& g : alone->glyphs) ids.push_back(g.glyph);
  for (const eng::LaidGlyph& g : layout.glyphs) {
    if (std::find(ids.begin(), ids.end(), g.glyph) != ids.end()) return g.x;
  }
  return -1;
}

bool FontsInstalled() {
  return eng::FontLibrary::Get().Primary() != nullptr;
}

TEST(ComposeTest, IsolatesOnlyInRightToLeftLanguages) {
  EXPECT_EQ(Isolate("+20", kEnglish), "+20");
  EXPECT_EQ(Isolate("15 s", 1), "15 s");
  EXPECT_EQ(Isolate("+20", kArabic), "\u2066+20\u2069");
  EXPECT_EQ(Isolate("", kArabic), "");
}

// The compositions named by the catalogue (value after the text, number before its unit, a
// Latin start) read in Arabic with the value kept left to right at the end of the line.
TEST(ComposeTest, ValuesKeepTheirOrderInsideArabicLines) {
  ASSERT_TRUE(FontsInstalled());
  struct Case {
    const char* name;
    std::string text, separator, value;
    std::vector<const char*> characters;  // of the value, in reading order
  };
  const Case cases[] = {
      {"item gain", Arabic("text_0", 81), " ", "+20", {"+", "2", "0"}},
      {"timer", Arabic("text_0", 7), " - ", "15 s", {"1", "5", "s"}},
      {"prize", Arabic("text_0", 45), " - ", "500 $", {"5", "0", "$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = eng::LayoutText(c.text + c.separator + Isolate(c.value, kArabic), {});
    ASSERT_EQ(layout->lines.size(), 1u);
    EXPECT_TRUE(layout->lines[0].rtl);
    for (const eng::LaidGlyph& g : layout->glyphs) EXPECT_NE(g.face, nullptr);  // no boxes
    const std::vector<float> xs = LeftEdges(*layout, c.characters);
    for (size_t i = 0; i < xs.size(); ++i) ASSERT_GE(xs[i], 0) << c.characters[i];
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << c.value;
    // Read right to left, the value comes after the text: it is drawn left of it.
    EXPECT_LT(xs.back(), LeftmostOf(*layout, c.text));
  }
}

TEST(ComposeTest, WithoutTheIsolateTheSignAndTheUnitMove) {
  ASSERT_TRUE(FontsInstalled());
  const auto gain = eng::LayoutText(Arabic("text_0", 81) + " +20", {});
  const std::vector<float> plus = LeftEdges(*gain, {"+", "0"});
  EXPECT_GT(plus[0], plus[1]);  // shown as 20+
  const auto timer = eng::LayoutText(Arabic("text_0", 7) + " - 15 s", {});
  const std::vector<float> unit = LeftEdges(*timer, {"s", "1"});
  EXPECT_LT(unit[0], unit[1]);  // the unit before the number
}

TEST(ComposeTest, LatinStartLeavesTheLineRightToLeft) {
  ASSERT_TRUE(FontsInstalled());
  const std::string create = Arabic("menu_text", 0);
  const auto plain = eng::LayoutText("VS(3)" + create, {});
  EXPECT_FALSE(plain->lines[0].rtl);
  const auto isolated = eng::LayoutText(Isolate("VS(3)", kArabic) + create, {});
  ASSERT_EQ(isolated->lines.size(), 1u);
  EXPECT_TRUE(isolated->lines[0].rtl);
  const std::vector<float> xs = LeftEdges(*isolated, {"V", "S", "(", "3", ")"});
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // First in reading order: right of the whole Arabic text.
  const auto alone = eng::LayoutText(create, {});
  EXPECT_GE(xs.front(), LeftmostOf(*isolated, create) + alone->width - 0.5f);
}

}  // namespace
