#pragma once
// Text in the world (names over heads, signs): ASCII glyphs of a built-in font as quads that
// face the camera unless face_camera is off.
#include <string>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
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
};

}  // namespace eng
