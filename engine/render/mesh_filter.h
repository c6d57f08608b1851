#pragma once
// Holds the mesh a MeshRenderer draws: a resource by path ("builtin:box",
// "meshes/car.gltf") or a mesh owned by the filter (written in code).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshFilter : public Component {
  ENG_TYPE(MeshFilter, Component)

 public:
  MeshFilter();
  ~MeshFilter() override;

  // The mesh drawn; loads the path on first use. Null when there is none.
  const Mesh* shared_mesh() const;
  // A mesh this filter owns (a copy of the shared one the first time), for writing.
  Mesh* mesh();
  void set_shared_mesh(const Mesh* mesh);
  void set_mesh(std::unique_ptr<Mesh> mesh);
  const std::string& mesh_path() const { return mesh_path_; }
  void set_mesh_path(std::string path);

  static void Reflect(TypeBuilder<MeshFilter>& t);

 protected:
  void OnAttach() override;
  void OnDestroyMarked() override;  // it hides at once

 private:
  // Tells the render server that the boxes of this object's mesh renderers may have changed.
  void BoxesChanged() const;
  bool attached_ = false;
  std::string mesh_path_;
  mutable const Mesh* shared_ = nullptr;
  mutable bool resolved_ = false;
  std::unique_ptr<Mesh> owned_;
};

// The shared mesh of the first live filter on `owner`'s object, which `cache` keeps between
// calls; null without one.
const Mesh* SharedMeshOf(const Component& owner, Ref<MeshFilter>& cache);

}  // namespace eng
