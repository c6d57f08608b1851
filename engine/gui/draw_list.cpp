/*
 * Collects tinted quads into vertex and index arrays and groups consecutive ones into draw
 * commands. AddQuad extends the last command or opens a new one, and Finish reorders the commands
 * alone, which works because each carries its own index range. Call Finish after the last AddQuad:
 * once sorted, the last command need not own the newest indices.
 */
#include "engine/gui/draw_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/scratch_list.h"

namespace eng {

GuiAffine GuiAffine::Inverse() const {
  const float det = a * d - b * c;
  // A transform that flattens the plane, such as a zero scale, has no inverse; the identity is
  // returned.
  if (det == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

GuiAffine GuiAffine::operator*(const GuiAffine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void GuiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void GuiDrawList::AddQuad(const Rect& rect, const Rect& uv, const Color& color,
                          const GuiTexture* texture, const Rect& clip, int depth,
                          const GuiAffine& transform) {
  if (color.a <= 0 || rect.width == 0 || rect.height == 0) return;
  // Only an untransformed rect is in screen pixels like clip, so only it can be dropped early.
  // Normalized allows for mirrored rects of negative width.
  if (transform.identity() && !rect.Normalized().Overlaps(clip)) return;
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip ||
      commands_.back().depth != depth) {
    GuiDrawCmd cmd;
    cmd.texture = texture;
    cmd.clip = clip;
    cmd.first_index = static_cast<uint32_t>(indices_.size());
    cmd.depth = depth;
    commands_.push_back(cmd);
  }
  const Color32 c(color);
  const auto base = static_cast<uint32_t>(vertices_.size());
  const Vector2 corners[4] = {{rect.x, rect.y},
                              {rect.x + rect.width, rect.y},
                              {rect.x + rect.width, rect.y + rect.height},
                              {rect.x, rect.y + rect.height}};
  const Vector2 uvs[4] = {{uv.x, uv.y},
                          {uv.x + uv.width, uv.y},
                          {uv.x + uv.width, uv.y + uv.height},
                          {uv.x, uv.y + uv.height}};
  const bool plain = transform.identity();
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({plain ? corners[i] : transform.Apply(corners[i]), uvs[i], c});
  }
  // Two triangles over four shared corners: with base 8 the indices are 8, 9, 10 and 8, 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  commands_.back().index_count += 6;
}

// Sorts by depth and first position, in lists kept from frame to frame: a stable sort would
// take a buffer of its own every frame.
void GuiDrawList::Finish() {
  auto deeper = [](const GuiDrawCmd& x, const GuiDrawCmd& y) { return x.depth > y.depth; };
  if (std::is_sorted(commands_.begin(), commands_.end(), deeper)) return;
  ScratchList<std::pair<int, size_t>> order;  // depth and position
  for (size_t i = 0; i < commands_.size(); ++i) order.list().push_back({commands_[i].depth, i});
  // std::sort may reorder equal elements, so the position breaks ties: depths 0, 5, 0 come out as
  // commands 1, 0, 2.
  std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first > y.first : x.second < y.second;
  });
  ScratchList<GuiDrawCmd> sorted;
  for (const auto& [depth, i] : order) sorted.list().push_back(commands_[i]);
  commands_.swap(sorted.list());
}

void RecordingGuiBackend::Draw(const GuiDrawList& list, int, int) {
  last_ = list;
  ++frames_;
}

}  // namespace eng
