/*
 * Collects quads and triangle lists into one shared vertex array and one shared index array, plus
 * a list of commands that each cover a run of those indices. Both draw methods first ask
 * CommandFor for the open command, then append their geometry and raise its index count.
 * Consecutive draws with the same texture and clip share a command, so batches grow while the draw
 * order is kept.
 */
#include "engine/render/canvas2d.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

Canvas2DCommand& Canvas2D::CommandFor(const Texture2D* texture, const Rect& clip) {
  const uint32_t at = static_cast<uint32_t>(indices_.size());
  // Only the last command is compared, because joining an earlier one would change the draw order.
  // A new one starts at the current end of indices_, so it must be fetched before the draw appends
  // its own indices.
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip) {
    commands_.push_back({texture, clip, at, 0});
  }
  return commands_.back();
}

void Canvas2D::DrawQuad(const Rect& rect, const Rect& uv, const Texture2D* texture,
                        const Color& color, const Rect& clip, const Vector2& pivot,
                        float angle_deg) {
  Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                        {rect.xMax(), rect.yMin()},
                        {rect.xMax(), rect.yMax()},
                        {rect.xMin(), rect.yMax()}};
  if (angle_deg != 0) {
    const float s = std::sin(angle_deg * Mathf::kDeg2Rad),
                c = std::cos(angle_deg * Mathf::kDeg2Rad);
    for (Vector2& p : corners) {
      const Vector2 d = p - pivot;
      // With y down this turns clockwise: an offset of (1, 0) at 90 degrees becomes (0, 1), below
      // the pivot.
      p = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()},
                          {uv.xMax(), uv.yMin()},
                          {uv.xMax(), uv.yMax()},
                          {uv.xMin(), uv.yMax()}};
  const Color32 c32(color);
  Canvas2DCommand& cmd = CommandFor(texture, clip);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], c32});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  cmd.index_count += 6;
}

void Canvas2D::DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                             const Texture2D* texture, const Rect& clip) {
  Canvas2DCommand& cmd = CommandFor(texture, clip);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // An incomplete trailing triple is ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
        indices[i + 2] >= vertices.size()) {
      continue;
    }
    indices_.insert(indices_.end(),
                    {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    cmd.index_count += 3;
  }
}

void Canvas2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

}  // namespace eng
