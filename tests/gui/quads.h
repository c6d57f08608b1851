/*
 * Walks the commands of a draw list, keeps those that carry the asked texture, and turns each run
 * of six indices into the bounding rectangle of its quad, in drawing order.
 */
#pragma once
// The rectangles of a draw list's quads that show one texture.
#include <algorithm>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/math/rect.h"

namespace gui_test {

inline std::vector<eng::Rect> QuadsOf(const eng::GuiDrawList& list, const eng::GuiTexture* t) {
  std::vector<eng::Rect> out;
  for (const eng::GuiDrawCmd& cmd : list.commands()) {
    if (cmd.texture != t) continue;
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; i += 6) {
      // The quad's first index must be its lowest vertex, because the other three corners are read
      // from the places directly after it.
      const uint32_t v = list.indices()[i];
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (uint32_t k = v; k < v + 4; ++k) {
        const eng::Vector2 p = list.vertices()[k].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      out.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
  }
  return out;
}

}  // namespace gui_test
