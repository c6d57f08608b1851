/*
 * Resolves which mesh a filter supplies: an owned mesh first, otherwise the shared one, loaded
 * from its path on first request. Changing the source reports the object's mesh renderers to the
 * RenderServer, whose boxes depend on it. Before attachment there is no report, and OnAttach makes
 * up for it.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_server.h"

namespace eng {

MeshFilter::MeshFilter() = default;
MeshFilter::~MeshFilter() = default;

// A filter coming, going or taking another mesh may change its renderers' boxes. One that goes
// was marked first: from then on it holds no mesh for them.
void MeshFilter::OnAttach() {
  attached_ = true;
  BoxesChanged();
}

void MeshFilter::OnDestroyMarked() {
  BoxesChanged();
}

void MeshFilter::BoxesChanged() const {
  RenderServer* server = attached_ ? runtime().GetSubsystem<RenderServer>() : nullptr;
  if (!server) return;
  for (const auto& c : object().components()) {
    if (const auto* r = ComponentCast<MeshRenderer>(c.get())) server->BoxChanged(*r);
  }
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Field("mesh", &MeshFilter::mesh_path_);
}

const Mesh* MeshFilter::shared_mesh() const {
  if (owned_) return owned_.get();
  if (!resolved_) {
    // Set before loading, so a path that yields null isn't tried again until set_mesh_path clears
    // the flag.
    resolved_ = true;
    if (!mesh_path_.empty()) shared_ = runtime().resources().Load<Mesh>(mesh_path_);
  }
  return shared_;
}

const Mesh* SharedMeshOf(const Component& owner, Ref<MeshFilter>& cache) {
  const MeshFilter* filter = cache.Get();
  // A filter marked for destruction can still be reached through the cache, so it is looked up
  // afresh.
  if (!filter || filter->destroying()) {
    cache = owner.GetComponent<MeshFilter>();
    filter = cache.Get();
  }
  return filter ? filter->shared_mesh() : nullptr;
}

Mesh* MeshFilter::mesh() {
  if (!owned_) {
    auto copy = std::make_unique<Mesh>();
    if (const Mesh* src = shared_mesh()) {
      copy->vertices = src->vertices;
      copy->indices = src->indices;
      copy->name = src->name;
    }
    // Gives the copy its own bounds; the caller must call Apply again after editing the returned
    // mesh.
    copy->Apply();
    owned_ = std::move(copy);
    BoxesChanged();
  }
  return owned_.get();
}

void MeshFilter::set_shared_mesh(const Mesh* mesh) {
  owned_.reset();
  shared_ = mesh;
  resolved_ = true;
  BoxesChanged();
}

void MeshFilter::set_mesh(std::unique_ptr<Mesh> mesh) {
  // Passing null drops the owned mesh and uncovers the shared one or the path beneath it.
  owned_ = std::move(mesh);
  BoxesChanged();
}

void MeshFilter::set_mesh_path(std::string path) {
  owned_.reset();
  mesh_path_ = std::move(path);
  resolved_ = false;
  shared_ = nullptr;
  BoxesChanged();
}

}  // namespace eng
