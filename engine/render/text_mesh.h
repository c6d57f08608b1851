#pragma once
// Text in the world (names over heads, signs) as quads that face the camera unless face_camera
// is off. ASCII takes a built-in font; other text is shaped by the installed TextMeshShaper (the
// GUI's fonts), so names in every language show. With no shaper, other characters show as '?'.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"

namespace eng {

enum class TextMeshAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

template <>
struct EnumNames<TextMeshAnchor> {
  static constexpr std::array<std::pair<std::string_view, int>, 9> kNames{{{"upper_left", 0},
                                                                           {"upper_center", 1},
                                                                           {"upper_right", 2},
                                                                           {"middle_left", 3},
                                                                           {"middle_center", 4},
                                                                           {"middle_right", 5},
                                                                           {"lower_left", 6},
                                                                           {"lower_center", 7},
                                                                           {"lower_right", 8}}};
};

class Texture2D;

// One glyph of shaped text: box in line heights (x right, y down from the top of the text) and
// its place in the shaper's texture (v down from the top).
struct TextMeshGlyph {
  Rect box;
  Rect uv;
};

struct TextMeshShape {
  std::vector<TextMeshGlyph> glyphs;
  float width = 0;   // line heights
  float height = 0;  // line heights
  const Texture2D* texture = nullptr;
};

class TextMeshShaper {
 public:
  virtual ~TextMeshShaper() = default;
  // Size only: no glyph is rasterised. False when the text cannot be shaped.
  virtual bool Measure(std::string_view text, float* width, float* height) = 0;
  // Glyph boxes and the texture that holds them, valid for this frame.
  virtual bool Shape(std::string_view text, TextMeshShape* out) = 0;
};

// The process-wide shaper; null leaves the built-in ASCII font only.
void SetTextMeshShaper(TextMeshShaper* shaper);
TextMeshShaper* GetTextMeshShaper();

class TextMesh : public Renderer {
  ENG_TYPE(TextMesh, Renderer)

 public:
  TextMesh();
  ~TextMesh() override;

  std::string text;
  float character_size = 0.1f;  // world height of a line
  Color color = Color::White();
  TextMeshAnchor anchor = TextMeshAnchor::kMiddleCenter;
  bool face_camera = true;

  // Size in world units of the laid-out text.
  float width() const;
  float height() const;

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<TextMesh>& t);

 private:
  // The shaper when the text needs one and it can take it.
  TextMeshShaper* ShaperFor() const;
  void SubmitAscii(FrameBuilder& frame) const;
  void SubmitShaped(FrameBuilder& frame, TextMeshShaper& shaper) const;
  // Text-plane origin of the laid-out block's top-left corner, by anchor.
  Vector2 BlockOrigin(float w, float h) const;
};

}  // namespace eng
