/*
 * Checks the colour type and its 8-bit counterpart through exact comparisons on small literal
 * values: defaults, arithmetic, interpolation, byte conversion and hex text. The hex tests chain
 * both directions, parsing text to a colour, turning it into bytes and text, then parsing that
 * text again. Rejected text must leave the caller's output untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"

namespace eng {
namespace {

TEST(ColorTest, DefaultsAndConstants) {
  EXPECT_EQ(Color().a, 0.0f);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::Clear(), Color());
  EXPECT_EQ(Color::Grey(), Color::Gray());
  EXPECT_NEAR(Color::White().grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::Red().grayscale(), 0.299f, 1e-6f);
}

TEST(ColorTest, ArithmeticAndLerp) {
  const Color a(0.2f, 0.4f, 0.6f, 1.0f);
  EXPECT_EQ(a + a, Color(0.4f, 0.8f, 1.2f, 2.0f));
  EXPECT_EQ(a * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(a * Color(0, 1, 0.5f, 1), Color(0, 0.4f, 0.3f, 1));
  EXPECT_EQ(a / 2.0f, a * 0.5f);
  EXPECT_EQ(a - a, Color::Clear());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  // Gray is 0.5 per channel, so going twice the way from black gives 1.0; the clamped form above
  // stops at its end colour instead.
  EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color(1, 1, 1, 1));
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
  const Color32 c(Color(1.5f, -0.2f, 0.5f, 1.0f));
  // 1.5 clamps to 255, -0.2 clamps to 0, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(c, Color32(255, 0, 128, 255));
  const Color back = Color32(255, 0, 51, 102);
  EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 0.4f));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToColor32(), Color32(51, 102, 153, 204));
}

TEST(ColorTest, FromHexParsesBothForms) {
  Color c;
  ASSERT_TRUE(Color::FromHex("#FF8000", c));
  EXPECT_EQ(c.ToColor32(), Color32(255, 128, 0, 255));
  ASSERT_TRUE(Color::FromHex("#00ff7f40", c));
  EXPECT_EQ(c.ToColor32(), Color32(0, 255, 127, 64));
  EXPECT_EQ(c.ToHex(), "#00FF7F40");
  EXPECT_EQ(c.ToHex(false), "#00FF7F");
  Color back;
  ASSERT_TRUE(Color::FromHex(c.ToHex(), back));
  EXPECT_EQ(back, c);
}

TEST(ColorTest, FromHexRejectsMalformedInput) {
  const char* bad[] = {"",           "#",       "FF8000",    "#FF800",   "#FF80000", "#FF8000F",
                       "#FF8000FFF", "#GG8000", "#FF 800",   " #FF8000", "#FF8000 ", "##FF8000",
                       "#-F8000",    "#0x8000", "#FF8000\n", "#FFF",     "red"};
  for (const char* text : bad) {
    Color out(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "output changed for " << text;
  }
  Color out;
  // The explicit length 7 keeps the embedded NUL, so the text has the right size for the six-digit
  // form and must fail on its characters.
  const std::string with_nul("#FF\0" "000", 7);
  EXPECT_FALSE(Color::FromHex(with_nul, out));
}

}  // namespace
}  // namespace eng
