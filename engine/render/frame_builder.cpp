/*
 * Gathers one camera's draw items, which are either whole meshes or ranges of a shared dynamic
 * vertex and index buffer. Dynamic geometry is written first, and EndGeometry then turns the
 * indices added since a given start into one item. The eye and axis vectors must be set
 * beforehand, because distances, normals and billboards are computed from them during the call.
 */
#include "engine/render/frame_builder.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace eng {

void FrameBuilder::Clear() {
  items.clear();
  vertices.clear();
  indices.clear();
}

void FrameBuilder::AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model,
                           const Renderer& renderer) {
  if (mesh.indices.empty()) return;
  DrawItem item;
  // Items keep plain pointers, so the mesh, material and renderer must outlive the use of the
  // list.
  item.mesh = &mesh;
  item.material = &material;
  item.renderer = &renderer;
  item.model = model;
  item.index_count = static_cast<uint32_t>(mesh.indices.size());
  item.distance = Vector3::Distance(eye, model.MultiplyPoint3x4(mesh.bounds().center));
  item.sorting_order = renderer.sorting_order;
  item.cast_shadows = renderer.cast_shadows;
  item.receive_shadows = renderer.receive_shadows;
  items.push_back(item);
}

DrawItem& FrameBuilder::EndGeometry(uint32_t first_index, const Material& material,
                                    const Renderer& renderer, const Vector3& center) {
  DrawItem item;
  item.material = &material;
  item.renderer = &renderer;
  item.first_index = first_index;
  // first_index is the size of indices before this geometry was written, not the vertex base from
  // BeginGeometry: 12 before and 18 now give 6.
  item.index_count = static_cast<uint32_t>(indices.size()) - first_index;
  item.distance = Vector3::Distance(eye, center);
  item.sorting_order = renderer.sorting_order;
  item.cast_shadows = false;
  item.receive_shadows = renderer.receive_shadows;
  items.push_back(item);
  return items.back();
}

void FrameBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                           const Color32& color, const Rect& uv) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  const Vector3 n = -forward;
  vertices.push_back({a, n, {uv.xMin(), uv.yMin()}, color});
  vertices.push_back({b, n, {uv.xMin(), uv.yMax()}, color});
  vertices.push_back({c, n, {uv.xMax(), uv.yMax()}, color});
  vertices.push_back({d, n, {uv.xMax(), uv.yMin()}, color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FrameBuilder::AddBillboard(const Vector3& center, float width, float height, float angle_deg,
                                const Color32& color, const Rect& uv) {
  Vector3 r = right * (width * 0.5f), u = up * (height * 0.5f);
  if (angle_deg != 0) {
    const float s = std::sin(angle_deg * Mathf::kDeg2Rad),
                c = std::cos(angle_deg * Mathf::kDeg2Rad);
    // r is half the width long and u half the height, so each is rescaled when mixed into the
    // other: a 4 by 2 billboard turned 90 degrees gets an r2 of length 2 along up. The 1e-6 floor
    // avoids dividing by zero.
    const Vector3 r2 = r * c + u * (s * width / std::max(height, 1e-6f));
    const Vector3 u2 = u * c - r * (s * height / std::max(width, 1e-6f));
    r = r2;
    u = u2;
  }
  AddQuad(center - r - u, center - r + u, center + r + u, center + r - u, color, uv);
}

}  // namespace eng
