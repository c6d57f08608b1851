#pragma once
// Shapes the world's text meshes with the GUI's fonts: HarfBuzz layout, glyphs from the GUI's
// glyph atlas, and a renderer copy of the atlas uploaded again whenever the atlas changes.
#include <memory>
#include <string_view>

#include "engine/render/text_mesh.h"

namespace eng {

class Texture2D;

class GuiTextMeshShaper final : public TextMeshShaper {
 public:
  // Glyph size the atlas rasterises world text at, in pixels.
  static constexpr float kFontSize = 48;

  GuiTextMeshShaper();
  ~GuiTextMeshShaper() override;

  bool Measure(std::string_view text, float* width, float* height) override;
  bool Shape(std::string_view text, TextMeshShape* out) override;

 private:
  const Texture2D* UploadAtlas();

  std::unique_ptr<Texture2D> atlas_copy_;
  uint32_t uploaded_version_ = 0;
  uint32_t uploaded_id_ = 0;
};

// Installs one shaper for the process (idempotent).
void InstallWorldTextShaper();

}  // namespace eng
