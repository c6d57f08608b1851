/*
 * Makes collision shapes from an indexed triangle list, set from code or read through an installed
 * loader. Both routes check the data before replacing the stored mesh, so bad input leaves the
 * previous one in place. CreateShape checks again, since the vertex and index fields are also
 * reflected directly, and then chooses between a convex hull and an exact triangle mesh.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

// A function-local static is constructed on first use, so a loader can be installed even during
// static initialisation.
MeshCollider::MeshLoader& Loader() {
  static MeshCollider::MeshLoader loader;
  return loader;
}

// Owns the triangles it refers to; the holder base is built before the shape.
struct TriangleHolder {
  explicit TriangleHolder(std::unique_ptr<btTriangleMesh> m) : mesh(std::move(m)) {}
  std::unique_ptr<btTriangleMesh> mesh;
};

// Bullet's mesh shape keeps only a pointer to the triangles. Bases are destroyed in reverse order,
// so the shape goes before the data it points to.
class OwnedMeshShape : private TriangleHolder, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
      : TriangleHolder(std::move(m)), btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

void MeshCollider::SetMeshLoader(MeshLoader loader) {
  Loader() = std::move(loader);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("mesh", &MeshCollider::mesh_path_);
  t.Field("convex", &MeshCollider::convex_);
  t.Field("vertices", &MeshCollider::vertices_);
  t.Field("indices", &MeshCollider::indices_);
}

bool MeshCollider::Valid(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  // Empty lists pass, so SetMesh can clear the mesh; CreateShape then returns null.
  if (indices.size() % 3 != 0) {
    Log::Warn("MeshCollider: index count ", indices.size(), " is not a multiple of 3");
    return false;
  }
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
      Log::Warn("MeshCollider: index ", i, " out of range (", vertices.size(), " vertices)");
      return false;
    }
  }
  for (const Vector3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Warn("MeshCollider: vertex is not finite");
      return false;
    }
  }
  return true;
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  if (!Valid(vertices, indices)) return false;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
  return true;
}

void MeshCollider::set_mesh_path(std::string path) {
  mesh_path_ = std::move(path);
  // After a failed load the new path is kept, but the old vertices and shape stay in use.
  if (LoadFromPath()) ShapeChanged();
}

void MeshCollider::set_convex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

bool MeshCollider::LoadFromPath() {
  if (mesh_path_.empty() || !Loader()) return false;
  std::vector<Vector3> v;
  std::vector<int> i;
  if (!Loader()(mesh_path_, v, i)) {
    Log::Warn("MeshCollider: cannot load mesh \"", mesh_path_, "\"");
    return false;
  }
  if (!Valid(v, i)) return false;
  vertices_ = std::move(v);
  indices_ = std::move(i);
  return true;
}

void MeshCollider::OnEnable() {
  // Stored vertices take precedence over the path. Loading comes before the base call because that
  // registers the collider, and its shape needs the vertices.
  if (vertices_.empty()) LoadFromPath();
  Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  if (!Valid(vertices_, indices_) || indices_.empty()) return nullptr;
  const Rigidbody* rb = attached_rigidbody();
  // Bullet's triangle mesh shape is meant for bodies that the solver does not move, so a dynamic
  // body gets a hull even when convex_ is false. The hull fills in hollows.
  if (convex_ || (rb && !rb->is_kinematic())) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which would otherwise run for every point;
    // recalcLocalAabb then does it once.
    for (const Vector3& v : vertices_) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    // The final false skips the search for duplicate vertices, so 12 triangles store 36 vertices.
    mesh->addTriangle(ToBt(Vector3::Scale(vertices_[indices_[i]], scale)),
                      ToBt(Vector3::Scale(vertices_[indices_[i + 1]], scale)),
                      ToBt(Vector3::Scale(vertices_[indices_[i + 2]], scale)), false);
  }
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const {
  if (!Valid(vertices_, indices_)) return;
  const int base = static_cast<int>(verts.size());
  const Vector3 offset = center_;
  // CreateShape leaves center_ out because WorldPosition carries it; here it must be added to each
  // vertex before the transform.
  for (const Vector3& v : vertices_) verts.push_back(transform().TransformPoint(v + offset));
  for (int i : indices_) tris.push_back(base + i);
}

}  // namespace eng
