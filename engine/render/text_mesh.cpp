/*
 * Lays out text in the world and submits it as quads, by one of two routes. ShaperFor picks the
 * route: text with non-ASCII bytes goes to the installed shaper if that can measure it, and the
 * rest goes through stb_easy_font. Width, height and Submit all ask ShaperFor, so measured size
 * and drawn text follow the same choice. Both routes place their quads from BlockOrigin, with
 * layout y running down and world y running up.
 */
#include "engine/render/text_mesh.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/frame_builder.h"

namespace eng {
namespace {

// stb_easy_font's glyphs are 7 units above the baseline, lines 12 apart.
constexpr float kLineUnits = 12;
// Counts bytes on the ASCII route. The shaped route allows four times as many, since a UTF-8
// character takes up to four bytes.
constexpr size_t kMaxChars = 1000;

// Must match the 16-byte vertex that stb_easy_font writes: three floats, then four colour bytes.
struct EasyVertex {
  float x, y, z;
  unsigned char c[4];
};

std::string Printable(const std::string& text) {
  std::string out;
  for (char ch : text.substr(0, kMaxChars)) {
    // The test is made per byte, so a two-byte UTF-8 character comes out as two question marks.
    out.push_back((ch >= 32 && ch < 127) || ch == '\n' ? ch : '?');
  }
  return out;
}

bool NeedsShaping(std::string_view text) {
  // In UTF-8 the high bit is set in every byte of a non-ASCII character and in no ASCII one.
  return std::any_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) != 0; });
}

TextMeshShaper* g_shaper = nullptr;

}  // namespace

// The pointer is kept without ownership: the installer must keep the shaper alive, or set null
// before destroying it.
void SetTextMeshShaper(TextMeshShaper* shaper) { g_shaper = shaper; }
TextMeshShaper* GetTextMeshShaper() { return g_shaper; }

TextMeshShaper* TextMesh::ShaperFor() const {
  if (!g_shaper || !NeedsShaping(text)) return nullptr;
  float w = 0, h = 0;
  // Measure serves as a trial here; when it refuses, the text falls back to the built-in font.
  return g_shaper->Measure(std::string_view(text).substr(0, kMaxChars * 4), &w, &h) ? g_shaper
                                                                                       : nullptr;
}

TextMesh::TextMesh() {
  material().shader = "Unlit/Transparent";
  cast_shadows = false;
}
TextMesh::~TextMesh() = default;

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text)
      .Field("character_size", &TextMesh::character_size)
      .Field("color", &TextMesh::color)
      .Field("anchor", &TextMesh::anchor)
      .Field("face_camera", &TextMesh::face_camera);
}

float TextMesh::width() const {
  float w = 0, h = 0;
  if (TextMeshShaper* shaper = ShaperFor()) {
    shaper->Measure(std::string_view(text).substr(0, kMaxChars * 4), &w, &h);
    return w * character_size;
  }
  std::string s = Printable(text);
  // The font measures in units of 12 to a line, so 60 units at character_size 0.1 are 0.5 world
  // units wide.
  return stb_easy_font_width(s.data()) * character_size / kLineUnits;
}

float TextMesh::height() const {
  float w = 0, h = 0;
  if (TextMeshShaper* shaper = ShaperFor()) {
    shaper->Measure(std::string_view(text).substr(0, kMaxChars * 4), &w, &h);
    return h * character_size;
  }
  const std::string s = Printable(text);
  // Each newline adds a line: "a\nb" at character_size 0.1 is 0.2 high.
  return (1 + static_cast<float>(std::count(s.begin(), s.end(), '\n'))) * character_size;
}

Bounds TextMesh::bounds() const {
  const float r = std::max(width(), height());
  return Bounds(transform().position(), Vector3(r, r, r) * 1.5f);
}

Vector2 TextMesh::BlockOrigin(float w, float h) const {
  // Column and row come from the enum's numeric value, so the order of TextMeshAnchor must not
  // change. kMiddleCenter is 4, giving column 1 and row 1; a block of 2 x 1 then starts at (-1,
  // -0.5). The y is that of the lower edge, and callers add h to reach the top line.
  const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  return Vector2(-w * 0.5f * col, h * 0.5f * (2 - row) - h);
}

void TextMesh::Submit(FrameBuilder& frame) const {
  if (text.empty() || frame.shadow_pass) return;
  if (TextMeshShaper* shaper = ShaperFor()) {
    SubmitShaped(frame, *shaper);
  } else {
    SubmitAscii(frame);
  }
}

void TextMesh::SubmitShaped(FrameBuilder& frame, TextMeshShaper& shaper) const {
  TextMeshShape shape;
  // Shape can still fail, or give no texture, after Measure succeeded; nothing is drawn then.
  if (!shaper.Shape(std::string_view(text).substr(0, kMaxChars * 4), &shape) || !shape.texture) {
    return;
  }
  const float w = shape.width * character_size, h = shape.height * character_size;
  const Vector2 o = BlockOrigin(w, h);
  const Vector3 right = face_camera ? frame.right : transform().right();
  const Vector3 up = face_camera ? frame.up : transform().up();
  const Vector3 origin = transform().position();
  const Color32 c(color);
  const uint32_t first = static_cast<uint32_t>(frame.indices.size());
  auto at = [&](float bx, float by) {
    return origin + right * (o.x + bx * character_size) + up * (o.y + h - by * character_size);
  };
  for (const TextMeshGlyph& g : shape.glyphs) {
    // the shaper's v runs down the picture; textures are stored bottom-up
    const Rect uv(g.uv.x, 1 - g.uv.yMax(), g.uv.width, g.uv.height);
    // Corners go bottom left, top left, top right, bottom right. yMax comes first because box y
    // grows downwards, making it the lower edge.
    frame.AddQuad(at(g.box.xMin(), g.box.yMax()), at(g.box.xMin(), g.box.yMin()),
                  at(g.box.xMax(), g.box.yMin()), at(g.box.xMax(), g.box.yMax()), c, uv);
  }
  frame.EndGeometry(first, material(), *this, origin).texture = shape.texture;
}

void TextMesh::SubmitAscii(FrameBuilder& frame) const {
  std::string s = Printable(text);
  // Room for 70 vertices a character, plus 64 spare. The print call is given the size in bytes and
  // stops adding quads when the buffer is full.
  std::vector<EasyVertex> quads(s.size() * 70 + 64);
  const int n = stb_easy_font_print(0, 0, s.data(), nullptr, quads.data(),
                                    static_cast<int>(quads.size() * sizeof(EasyVertex)));
  const float scale = character_size / kLineUnits;
  const float w = width(), h = height();
  const Vector2 o = BlockOrigin(w, h);
  const float ox = o.x, oy = o.y;
  Vector3 right = transform().right(), up = transform().up();
  if (face_camera) {
    right = frame.right;
    up = frame.up;
  }
  const Vector3 origin = transform().position();
  const Color32 c(color);
  const uint32_t first = static_cast<uint32_t>(frame.indices.size());
  auto at = [&](const EasyVertex& v) {
    // easy-font y grows downwards from the top of the first line
    const float x = ox + v.x * scale, y = oy + h - v.y * scale;
    return origin + right * x + up * y;
  };
  // n counts quads, not vertices, so q walks the vertices in steps of four.
  for (int q = 0; q + 3 < n * 4 && q / 4 < n; q += 4) {
    // stb_easy_font emits top left, top right, bottom right, bottom left; starting at the fourth
    // gives the corner order used for shaped glyphs.
    frame.AddQuad(at(quads[q + 3]), at(quads[q]), at(quads[q + 1]), at(quads[q + 2]), c);
  }
  frame.EndGeometry(first, material(), *this, origin);
}

}  // namespace eng
