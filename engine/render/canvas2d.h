#pragma once
// Screen-space 2D drawing after the 3D pass (the GUI draws through it): textured, tinted,
// clipped quads and triangle lists in pixels, y down, origin top-left. Commands are drawn in
// the order given at the end of the frame, then cleared.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class Texture2D;

struct Vertex2D {
  Vector2 position;  // pixels, y down
  Vector2 uv;        // v down: (0, 0) is the texture's top-left
  Color32 color;
};

struct Canvas2DCommand {
  const Texture2D* texture = nullptr;  // null: plain colour
  Rect clip;                           // pixels, y down; width <= 0: no clipping
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

class Canvas2D {
 public:
  // A quad over `rect` with texture coordinates `uv`, rotated by angle_deg (clockwise on
  // screen) around `pivot` (pixels).
  void DrawQuad(const Rect& rect, const Rect& uv, const Texture2D* texture, const Color& color,
                const Rect& clip = Rect(), const Vector2& pivot = Vector2(), float angle_deg = 0);
  // Indices refer to `vertices`; out-of-range triangles are dropped.
  void DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                     const Texture2D* texture, const Rect& clip = Rect());
  void Clear();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Canvas2DCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

 private:
  Canvas2DCommand& CommandFor(const Texture2D* texture, const Rect& clip);
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Canvas2DCommand> commands_;
};

}  // namespace eng
