#pragma once
// Draws the GUI's draw list through the renderer's 2D canvas, keeping one renderer texture per
// GUI texture (the glyph atlas among them) and uploading it again when it changes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/render/canvas2d.h"

namespace eng {

class RenderServer;
class Texture2D;

class RendererGuiBackend final : public GuiRenderBackend {
 public:
  explicit RendererGuiBackend(RenderServer& server);
  ~RendererGuiBackend() override;
  void Draw(const GuiDrawList& list, int screen_width, int screen_height) override;

 private:
  struct Uploaded {
    std::unique_ptr<Texture2D> texture;
    uint32_t version = 0;
    long last_frame = 0;
  };
  const Texture2D* TextureFor(const GuiTexture& texture);
  void DropUnused();

  RenderServer& server_;
  std::unordered_map<uint32_t, Uploaded> textures_;
  std::vector<Vertex2D> vertices_;
  long frame_ = 0;
};

}  // namespace eng
