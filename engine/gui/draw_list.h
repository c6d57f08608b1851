#pragma once
// What the GUI pass draws: textured, tinted quads in screen pixels (y down, origin top-left),
// grouped into commands by texture and clip rectangle. The renderer bridge draws it; tests
// read it.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class GuiTexture;

struct GuiVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

struct GuiDrawCmd {
  const GuiTexture* texture = nullptr;  // null: plain colour
  Rect clip;                            // screen pixels
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  int depth = 0;  // higher depths are drawn first
};

// A 2D affine transform of GUI drawing (rotation around a pivot, scaling).
struct GuiAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

  Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  GuiAffine Inverse() const;
  GuiAffine operator*(const GuiAffine& o) const;  // this after o
};

class GuiDrawList {
 public:
  void Clear();
  // A quad over `rect` with texture coordinates `uv` (v down). Corners are transformed by
  // `transform`; a negative rect width mirrors the picture.
  void AddQuad(const Rect& rect, const Rect& uv, const Color& color, const GuiTexture* texture,
               const Rect& clip, int depth, const GuiAffine& transform = {});
  // Sorts the commands by depth (higher first), keeping the order of equal depths.
  void Finish();

  const std::vector<GuiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<GuiDrawCmd>& commands() const { return commands_; }
  std::vector<GuiVertex>& mutable_vertices() { return vertices_; }
  size_t quad_count() const { return indices_.size() / 6; }

 private:
  std::vector<GuiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<GuiDrawCmd> commands_;
};

// Pixels, y down: the renderer's 2D pass consumes this.
class GuiRenderBackend {
 public:
  virtual ~GuiRenderBackend() = default;
  virtual void Draw(const GuiDrawList& list, int screen_width, int screen_height) = 0;
};

// Keeps a copy of the last list drawn (tests, headless).
class RecordingGuiBackend : public GuiRenderBackend {
 public:
  void Draw(const GuiDrawList& list, int screen_width, int screen_height) override;
  const GuiDrawList& last() const { return last_; }
  int frames() const { return frames_; }

 private:
  GuiDrawList last_;
  int frames_ = 0;
};

}  // namespace eng
