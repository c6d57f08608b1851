/*
 * Converts colours between floats, bytes, hex text and stream output. Color32's constructor and
 * ToHex both quantise through ToByte, while FromHex parses bytes and widens them back to floats,
 * so hex text carries 8 bits per channel.
 */
#include "engine/math/color.h"

#include <ostream>

namespace eng {
namespace {

// Clamping first keeps the cast in range: 2.0 gives 255, and 0.5 gives 127.5, which RoundToInt
// takes to the even 128. NaN passes the clamp and becomes 0.
uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits at text[at]; -1 when either is not a hex digit.
int HexByte(std::string_view text, size_t at) {
  const int hi = HexDigit(text[at]);
  const int lo = HexDigit(text[at + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

bool Color::FromHex(std::string_view text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  int channels[4] = {0, 0, 0, 255};
  // Counts digit pairs: 7 characters give 3, so channels[3] keeps its 255 (opaque); 9 give 4.
  const int count = static_cast<int>(text.size() - 1) / 2;
  for (int i = 0; i < count; ++i) {
    channels[i] = HexByte(text, 1 + static_cast<size_t>(i) * 2);
    if (channels[i] < 0) return false;
  }
  // Assigned only once every pair has parsed, so a bad last digit cannot leave a half-written
  // colour.
  out = Color32(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
  return true;
}

std::string Color::ToHex(bool with_alpha) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Color32 c(*this);
  const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  std::string text = "#";
  for (int i = 0; i < (with_alpha ? 4 : 3); ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, const Color32& c) {
  // int{} is needed because a stream prints uint8_t as a character.
  return out << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
             << ')';
}

}  // namespace eng
