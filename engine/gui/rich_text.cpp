/*
 * Turns UTF-8 label text into code points plus a list of style spans, and holds the UTF-8 helpers
 * for that. ParseRichText decodes first, so tag positions count code points and not bytes.
 * MatchedTags then picks the tags that pair up, and only these are cut from the text while a stack
 * of styles yields the spans. The spans are contiguous and there is at least one, even for empty
 * text, which the text layout depends on when it indexes them.
 */
#include "engine/gui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace eng {
namespace {

constexpr float kMaxTagSize = 512;

struct NamedColor {
  std::string_view name;
  std::string_view hex;
};

constexpr std::array<NamedColor, 24> kColors = {{
    {"aqua", "#00FFFF"},    {"black", "#000000"},     {"blue", "#0000FF"},
    {"brown", "#A52A2A"},   {"cyan", "#00FFFF"},      {"darkblue", "#0000A0"},
    {"fuchsia", "#FF00FF"}, {"green", "#008000"},     {"grey", "#808080"},
    {"gray", "#808080"},    {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},    {"navy", "#000080"},
    {"olive", "#808000"},   {"orange", "#FFA500"},    {"purple", "#800080"},
    {"red", "#FF0000"},     {"silver", "#C0C0C0"},    {"teal", "#008080"},
    {"white", "#FFFFFF"},   {"yellow", "#FFFF00"},    {"clear", "#00000000"},
}};

enum class TagKind { None, Bold, Italic, Color, Size };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  Color color;
  float size = 0;
  size_t length = 0;  // code points of the whole tag, brackets included
};

// An empty result doubles as the rejection of any character outside printable ASCII, so ReadTag
// needs one test for both cases.
std::string ToAscii(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c > 0x7E || c < 0x20) return {};
    out += static_cast<char>(c);
  }
  return out;
}

bool ParseSize(std::string_view v, float* out) {
  int n = 0;
  const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be an integer: "28" passes, while "28px" stops short of the end and
  // fails.
  if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > kMaxTagSize) return false;
  *out = static_cast<float>(n);
  return true;
}

// Reads a tag that starts at text[at] == '<'.
Tag ReadTag(const std::u32string& text, size_t at) {
  Tag tag;
  const size_t close = text.find(U'>', at + 1);
  // The limit on the distance bounds the tag to 41 code points, brackets included, so a stray '<'
  // in long text is not taken for a tag.
  if (close == std::u32string::npos || close - at > 40) return tag;
  std::string body = ToAscii(std::u32string_view(text).substr(at + 1, close - at - 1));
  if (body.empty()) return tag;
  tag.length = close - at + 1;
  if (body[0] == '/') {
    tag.closing = true;
    body.erase(0, 1);
  }
  std::string_view name = body, value;
  const size_t eq = body.find('=');
  if (eq != std::string::npos) {
    name = std::string_view(body).substr(0, eq);
    value = std::string_view(body).substr(eq + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
  }
  // End tags carry no value, so "</color=red>" is not a tag.
  if (tag.closing && eq != std::string::npos) return {};
  if (name == "b" && eq == std::string::npos) {
    tag.kind = TagKind::Bold;
  } else if (name == "i" && eq == std::string::npos) {
    tag.kind = TagKind::Italic;
  } else if (name == "color" && (tag.closing || ParseColorValue(value, &tag.color))) {
    tag.kind = TagKind::Color;
  } else if (name == "size" && (tag.closing || ParseSize(value, &tag.size))) {
    tag.kind = TagKind::Size;
  }
  // A fresh Tag drops the length and closing flag already filled in, so callers can go by the kind
  // alone.
  return tag.kind == TagKind::None ? Tag{} : tag;
}

struct Token {
  size_t start;  // into the decoded text
  Tag tag;
  bool matched = false;
};

// Finds the tags and keeps those that open and close in proper nesting.
std::vector<Token> MatchedTags(const std::u32string& text) {
  std::vector<Token> tokens;
  // Indices into tokens of the opening tags still waiting for their end tag, innermost last.
  std::vector<size_t> open;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'<') continue;
    Tag tag = ReadTag(text, i);
    if (tag.kind == TagKind::None) continue;
    tokens.push_back({i, tag});
    if (!tag.closing) {
      // An end tag pairs only with the innermost open tag. In "<b><i>x</b>" the </b> meets <i>, so
      // nothing matches and all three tags remain text.
      open.push_back(tokens.size() - 1);
    } else if (!open.empty() && tokens[open.back()].tag.kind == tag.kind) {
      tokens[open.back()].matched = true;
      tokens.back().matched = true;
      open.pop_back();
    }
    // The loop's own increment supplies the last step past the tag. An unrecognised '<' advances
    // by one only, so a real tag behind it is still found.
    i += tag.length - 1;
  }
  std::erase_if(tokens, [](const Token& t) { return !t.matched; });
  return tokens;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, and 0 marks a byte that cannot start a sequence. E2 82 AC
    // has length 3 and builds 2, then 0x82, then 0x20AC.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      ok = (cont >> 6) == 2;
      c = (c << 6) | (cont & 0x3F);
    }
    // Smallest value allowed for each length; it rejects overlong forms, and the next line also
    // rejects surrogates and values past U+10FFFF.
    const char32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < min[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    out += ok ? c : U'\uFFFD';
    // After an error only one byte is skipped, so decoding resumes at the next possible lead byte.
    // C0 80 therefore gives two replacement characters.
    i += ok ? len : 1;
  }
  return out;
}

// Reverses the decoding by splitting the value into groups of six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t Utf8Length(std::string_view utf8) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx; counting the others gives the number of code points
  // of valid text without decoding it.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool ParseColorValue(std::string_view value, Color* out) {
  if (!value.empty() && value[0] == '#') return Color::FromHex(value, *out);
  for (const NamedColor& c : kColors) {
    if (c.name == value) return Color::FromHex(c.hex, *out);
  }
  return false;
}

RichText ParseRichText(std::string_view utf8, bool rich) {
  RichText out;
  const std::u32string text = DecodeUtf8(utf8);
  const std::vector<Token> tags = rich ? MatchedTags(text) : std::vector<Token>{};
  if (tags.empty()) {
    out.text = text;
    RichSpan all;
    all.end = static_cast<uint32_t>(text.size());
    out.spans.push_back(all);
    return out;
  }
  out.text.reserve(text.size());
  // The bottom entry is the plain style. Matched tags push and pop in pairs, so it is never popped
  // and back() is always valid.
  std::vector<RichSpan> stack{RichSpan{}};
  // Ends a span in the current style where the last one stopped. For "a<b>b</b>" this gives 0..1
  // plain and 1..2 bold; an empty stretch, as between adjacent tags, adds none.
  auto flush_to = [&](uint32_t end) {
    RichSpan span = stack.back();
    span.begin = out.spans.empty() ? 0 : out.spans.back().end;
    span.end = end;
    if (span.end > span.begin) out.spans.push_back(span);
  };
  size_t pos = 0;
  for (const Token& t : tags) {
    out.text.append(text, pos, t.start - pos);
    flush_to(static_cast<uint32_t>(out.text.size()));
    if (t.tag.closing) {
      stack.pop_back();
    } else {
      // Starts from the enclosing style, so nested tags add up and the end tag restores the outer
      // style by popping.
      RichSpan next = stack.back();
      if (t.tag.kind == TagKind::Bold) next.bold = true;
      if (t.tag.kind == TagKind::Italic) next.italic = true;
      if (t.tag.kind == TagKind::Size) next.size = t.tag.size;
      if (t.tag.kind == TagKind::Color) {
        next.has_color = true;
        next.color = t.tag.color;
      }
      stack.push_back(next);
    }
    pos = t.start + t.tag.length;
  }
  out.text.append(text, pos, std::u32string::npos);
  flush_to(static_cast<uint32_t>(out.text.size()));
  if (out.spans.empty()) out.spans.push_back(RichSpan{});
  return out;
}

}  // namespace eng
