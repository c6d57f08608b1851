/*
 * Cuts a mesh down to the part inside a projector's unit box and returns it as a new mesh. Each
 * triangle is moved to box space, dropped if it faces away, clipped against the six box planes in
 * turn, then moved back and split into triangles again. Texture coordinates come from the
 * box-space x and y.
 */
#include "engine/render/decal.h"

#include <vector>

namespace eng {
namespace {

using Polygon = std::vector<Vector3>;  // in box space

// Keeps the part of the polygon where sign * p[axis] <= 0.5.
Polygon ClipAgainst(const Polygon& in, int axis, float sign) {
  Polygon out;
  for (size_t i = 0; i < in.size(); ++i) {
    const Vector3& a = in[i];
    const Vector3& b = in[(i + 1) % in.size()];
    // Distances are positive inside the plane. An edge from 0.2 to 0.8 with sign 1 gives da 0.3
    // and db -0.3, so t is 0.5 and the new point lies at 0.5. The division runs only when the
    // signs differ, so da - db is not zero.
    const float da = 0.5f - sign * a[axis], db = 0.5f - sign * b[axis];
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Vector3::Lerp(a, b, da / (da - db)));
  }
  return out;
}

Polygon ClipToBox(Polygon poly) {
  for (int axis = 0; axis < 3 && !poly.empty(); ++axis) {
    poly = ClipAgainst(poly, axis, 1);
    if (!poly.empty()) poly = ClipAgainst(poly, axis, -1);
  }
  return poly;
}

}  // namespace

std::unique_ptr<Mesh> ProjectDecal(const Mesh& mesh, const Matrix4& mesh_to_box) {
  const Matrix4 box_to_mesh = mesh_to_box.Inverse();
  auto out = std::make_unique<Mesh>();
  out->name = "decal";
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) {
      continue;
    }
    Polygon poly = {mesh_to_box.MultiplyPoint3x4(mesh.vertices[ia].position),
                    mesh_to_box.MultiplyPoint3x4(mesh.vertices[ib].position),
                    mesh_to_box.MultiplyPoint3x4(mesh.vertices[ic].position)};
    const Vector3 face = Vector3::Cross(poly[1] - poly[0], poly[2] - poly[0]);
    if (face.z >= 0) continue;  // faces away from the projector
    poly = ClipToBox(std::move(poly));
    if (poly.size() < 3) continue;
    const Vector3 lift = box_to_mesh.MultiplyVector({0, 0, -1}).Normalized() * 0.002f;
    const uint32_t base = static_cast<uint32_t>(out->vertices.size());
    for (const Vector3& p : poly) {
      out->vertices.push_back(
          {box_to_mesh.MultiplyPoint3x4(p) + lift, {}, {p.x + 0.5f, p.y + 0.5f}});
    }
    // Clipping a triangle by planes leaves a convex polygon, so a fan from its first vertex covers
    // it: 5 points give 3 triangles.
    for (uint32_t k = 1; k + 1 < poly.size(); ++k) {
      out->indices.insert(out->indices.end(), {base, base + k, base + k + 1});
    }
  }
  if (out->indices.empty()) return nullptr;
  out->RecalculateNormals();
  out->Apply();
  return out;
}

}  // namespace eng
