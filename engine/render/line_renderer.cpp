/*
 * Draws a polyline as a strip of camera-facing quads, rebuilt from the points at each Submit.
 * Width and colour blend from start to end by point index, not by distance along the line.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/frame_builder.h"

namespace eng {

LineRenderer::LineRenderer() {
  material().shader = "Particles/Alpha Blended";
  cast_shadows = false;
}
LineRenderer::~LineRenderer() = default;

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("start_width", &LineRenderer::start_width)
      .Field("end_width", &LineRenderer::end_width)
      .Field("start_color", &LineRenderer::start_color)
      .Field("end_color", &LineRenderer::end_color)
      .Field("use_world_space", &LineRenderer::use_world_space);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  // An index outside the current count is ignored; the list grows only through SetPositionCount or
  // direct edits.
  if (index >= 0 && index < position_count()) positions[index] = p;
}

void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<size_t>(std::clamp(count, 0, 100000)));
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
  return use_world_space ? positions[i] : transform().TransformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return Renderer::bounds();
  Bounds b(WorldPoint(0), Vector3::Zero());
  for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(WorldPoint(i));
  // The points have no thickness, so the box is widened by the larger end width to take in the
  // quads.
  b.Expand(std::max(start_width, end_width));
  return b;
}

void LineRenderer::Submit(FrameBuilder& frame) const {
  if (positions.size() < 2 || frame.shadow_pass) return;
  const uint32_t first = static_cast<uint32_t>(frame.indices.size());
  // At least 1 after the check above, so the divisions are defined. Three points give 2, and the
  // segments cover 0 to 0.5 and 0.5 to 1.
  const float last = static_cast<float>(positions.size() - 1);
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    const Vector3 a = WorldPoint(i), b = WorldPoint(i + 1);
    const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
    // Perpendicular to both the segment and the direction to the eye, which turns the quad's flat
    // side to the camera. Coincident points, or a segment aimed at the eye, give zero and fall
    // back to the camera's up.
    Vector3 side = Vector3::Cross(b - a, frame.eye - a).Normalized();
    if (side == Vector3::Zero()) side = frame.up;
    const Vector3 wa = side * (Mathf::Lerp(start_width, end_width, ta) * 0.5f);
    const Vector3 wb = side * (Mathf::Lerp(start_width, end_width, tb) * 0.5f);
    const Color32 ca(Color::Lerp(start_color, end_color, ta));
    const Color32 cb(Color::Lerp(start_color, end_color, tb));
    // Indices are absolute within the shared frame buffer: with 4 vertices already there, this
    // quad uses 4, 5, 6 and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(frame.vertices.size());
    const Vector3 n = -frame.forward;
    frame.vertices.push_back({a - wa, n, {ta, 0}, ca});
    frame.vertices.push_back({a + wa, n, {ta, 1}, ca});
    frame.vertices.push_back({b + wb, n, {tb, 1}, cb});
    frame.vertices.push_back({b - wb, n, {tb, 0}, cb});
    frame.indices.insert(frame.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  frame.EndGeometry(first, material(), *this, bounds().center);
}

}  // namespace eng
