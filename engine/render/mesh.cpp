/*
 * Keeps a mesh's derived data in step with its public vertex, index and skin lists. Code edits
 * those lists freely and then calls Apply, which filters bad entries, recomputes the bounds and
 * raises the version. Meshes marked as box sources also raise a shared counter on Apply and on
 * destruction, so kept boxes can be noticed as stale.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {

Mesh::Mesh() : id_(NextRenderResourceId()) {}

Mesh::~Mesh() {
  if (box_source_) CountBoxChange();
  ReleaseRenderResource(id_);
}

void Mesh::Apply() {
  const size_t count = vertices.size();
  const size_t before = indices.size();
  std::vector<uint32_t> kept;
  kept.reserve(before);
  // Adding to i avoids the wrap that before - 2 would give for short lists. Leftover indices are
  // dropped: 8 keep at most 6.
  for (size_t i = 0; i + 2 < before; i += 3) {
    if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count) {
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
  }
  if (kept.size() != before) {
    Log::Warn("mesh ", name, ": dropped ", before - kept.size(), " bad indices");
    indices.swap(kept);
  }
  CheckSkin();
  if (vertices.empty()) {
    bounds_ = Bounds();
  } else {
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
      lo = Vector3::Min(lo, v.position);
      hi = Vector3::Max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
  }
  ++version_;
  if (box_source_) CountBoxChange();
}

void Mesh::CheckSkin() {
  if (skin.empty()) return;
  if (skin.size() != vertices.size() || bind_poses.empty()) {
    Log::Warn("mesh ", name, ": dropped a skin of ", skin.size(), " weights for ", vertices.size(),
              " vertices and ", bind_poses.size(), " bones");
    skin.clear();
    return;
  }
  size_t dropped = 0;
  for (BoneWeights& w : skin) {
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      // Written as !(x > 0) so that NaN is rejected along with zero and negative weights.
      if (w.bone[k] >= bind_poses.size() || !(w.weight[k] > 0)) {
        dropped += w.weight[k] != 0;
        w.bone[k] = 0;
        w.weight[k] = 0;
      }
      total += w.weight[k];
    }
    // Weights of 2, 1, 1 and 0 become 0.5, 0.25, 0.25 and 0.
    for (float& x : w.weight) x = total > 0 ? x / total : 0;
  }
  if (dropped) Log::Warn("mesh ", name, ": dropped ", dropped, " bad bone weights");
}

void Mesh::RecalculateNormals() {
  for (Vertex& v : vertices) v.normal = Vector3::Zero();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product's length grows with the triangle's area, so larger triangles pull a shared
    // vertex's normal harder.
    const Vector3 n = Vector3::Cross(vertices[b].position - vertices[a].position,
                                     vertices[c].position - vertices[a].position);
    vertices[a].normal += n;
    vertices[b].normal += n;
    vertices[c].normal += n;
  }
  for (Vertex& v : vertices) v.normal = v.normal.Normalized();
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  skin.clear();
  bind_poses.clear();
  Apply();
}

}  // namespace eng
