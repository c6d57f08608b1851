#pragma once
// A polyline drawn as a camera-facing strip with widths and colours from start to end.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
  ENG_TYPE(LineRenderer, Renderer)

 public:
  LineRenderer();
  ~LineRenderer() override;

  std::vector<Vector3> positions;
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::White();
  Color end_color = Color::White();
  bool use_world_space = true;

  int position_count() const { return static_cast<int>(positions.size()); }
  void SetPosition(int index, const Vector3& p);
  void SetPositionCount(int count);

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<LineRenderer>& t);

 private:
  Vector3 WorldPoint(size_t i) const;
};

}  // namespace eng
