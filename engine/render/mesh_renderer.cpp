/*
 * Draws the mesh of the object's filter and lays decal meshes cut from it on top. AddDecal
 * projects a box onto the current mesh and keeps the result in local space, so Submit can draw it
 * with the renderer's own model matrix. Ids count up from 1, leaving 0 to report failure.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/decal.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_filter.h"

namespace eng {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {}

const Mesh* MeshRenderer::mesh() const {
  return SharedMeshOf(*this, filter_);
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  if (!m) return Renderer::bounds();
  m->MarkBoxSource();
  return TransformBounds(m->bounds(), transform().local_to_world());
}

void MeshRenderer::Submit(FrameBuilder& frame) const {
  const Mesh* m = mesh();
  if (!m) return;
  const Matrix4& model = transform().local_to_world();
  frame.AddMesh(*m, material(), model, *this);
  if (frame.shadow_pass) return;
  for (const auto& d : decals_) {
    frame.AddMesh(*d.mesh, d.material, model, *this);
    // These lines patch the item AddMesh has just appended. The higher sorting order puts a decal
    // after transparent items of the renderer's order in the same queue.
    frame.items.back().cast_shadows = false;
    frame.items.back().sorting_order = sorting_order + 1;
  }
}

int MeshRenderer::AddDecal(const Texture2D* texture, const Vector3& position,
                           const Quaternion& rotation, const Vector3& size, const Color& color) {
  const Mesh* m = mesh();
  // A box with almost no volume has no usable inverse; sides of 0.0005 give 1.25e-10 and are
  // refused.
  if (!m || std::abs(size.x * size.y * size.z) < 1e-9f) return 0;
  const Matrix4 box_to_world = Matrix4::TRS(position, rotation, size);
  // Read right to left: mesh space to world, then world into the decal's box.
  const Matrix4 mesh_to_box = box_to_world.Inverse() * transform().local_to_world();
  auto decal_mesh = ProjectDecal(*m, mesh_to_box);
  if (!decal_mesh) return 0;
  DecalInstance d{next_decal_id_++, std::move(decal_mesh), Material("Transparent")};
  d.material.color = color;
  d.material.SetMainTexture(texture);
  d.material.render_queue = 2500;
  decals_.push_back(std::move(d));
  return decals_.back().id;
}

bool MeshRenderer::RemoveDecal(int id) {
  const auto before = decals_.size();
  std::erase_if(decals_, [id](const DecalInstance& d) { return d.id == id; });
  return decals_.size() != before;
}

void MeshRenderer::ClearDecals() {
  decals_.clear();
}

}  // namespace eng
