#pragma once
// Triangles from a mesh. Concave (a triangle mesh) on static and kinematic bodies, its convex
// hull on dynamic bodies or when `convex` is set.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
  ENG_TYPE(MeshCollider, Collider)

 public:
  // Loads the vertices and indices of a mesh resource; the renderer installs it.
  using MeshLoader = std::function<bool(std::string_view path, std::vector<Vector3>& vertices,
                                        std::vector<int>& indices)>;
  static void SetMeshLoader(MeshLoader loader);

  // False (and a log line) when an index is out of range or the count is not a multiple of 3;
  // the collider keeps its previous mesh then.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::string& mesh_path() const { return mesh_path_; }
  void set_mesh_path(std::string path);
  bool convex() const { return convex_; }
  void set_convex(bool convex);

  void OnEnable() override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  void AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const override;
  static void Reflect(TypeBuilder<MeshCollider>& t);

 private:
  bool LoadFromPath();
  static bool Valid(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  std::string mesh_path_;
  bool convex_ = false;
};

}  // namespace eng
