/*
 * Copies each draw list's vertices into the canvas format, then issues one DrawTriangles call per
 * usable command. Renderer textures are cached by GUI texture id, refreshed when the versions
 * differ and dropped after long disuse. The frame counter advances once per Draw and serves as the
 * clock for that.
 */
#include "engine/gui/render_bridge.h"

#include <span>

#include "engine/gui/gui_texture.h"
#include "engine/render/render_server.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
constexpr long kKeepUnusedFrames = 600;
}

RendererGuiBackend::RendererGuiBackend(RenderServer& server) : server_(server) {}

// Defined here because destroying the cached textures needs the full Texture2D type, which the
// header only declares.
RendererGuiBackend::~RendererGuiBackend() = default;

const Texture2D* RendererGuiBackend::TextureFor(const GuiTexture& gui) {
  Uploaded& up = textures_[gui.id()];
  up.last_frame = frame_;
  if (!up.texture) {
    up.texture = std::make_unique<Texture2D>(gui.width(), gui.height());
    // GUI textures start at version 1, so 0 forces the first upload.
    up.version = 0;
  }
  if (up.version != gui.version()) {
    if (up.texture->width() != gui.width() || up.texture->height() != gui.height()) {
      up.texture->Resize(gui.width(), gui.height());
    }
    up.texture->WriteRgbaTopDown(0, 0, gui.width(), gui.height(), gui.pixels().data());
    up.texture->Apply();
    up.version = gui.version();
  }
  return up.texture.get();
}

void RendererGuiBackend::DropUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With the check made every 60 draws, an entry goes 601 to 660 draws after its last use; a
    // texture that returns later is simply uploaded again.
    if (frame_ - it->second.last_frame > kKeepUnusedFrames) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void RendererGuiBackend::Draw(const GuiDrawList& list, int screen_width, int screen_height) {
  ++frame_;
  vertices_.resize(list.vertices().size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const GuiVertex& v = list.vertices()[i];
    vertices_[i] = Vertex2D{v.position, v.uv, v.color};
  }
  Canvas2D& canvas = server_.canvas();
  const std::span<const uint32_t> indices(list.indices());
  for (const GuiDrawCmd& cmd : list.commands()) {
    if (cmd.index_count == 0 || cmd.first_index + cmd.index_count > indices.size()) continue;
    const Texture2D* texture = cmd.texture ? TextureFor(*cmd.texture) : nullptr;
    canvas.DrawTriangles(vertices_, indices.subspan(cmd.first_index, cmd.index_count), texture,
                         cmd.clip);
  }
  if (frame_ % 60 == 0) DropUnused();
}

}  // namespace eng
