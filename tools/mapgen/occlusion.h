#pragma once
// Ambient occlusion baked into the map meshes' vertex shade: each vertex is darkened by the
// boxes close in front of it and rising above it (the foot of a wall, the ground beside a crate,
// the inside corner of two walls).
#include <vector>

#include "tools/mapgen/mesh_builder.h"
#include "tools/mapgen/world.h"

namespace mapgen {

class OcclusionBaker {
 public:
  explicit OcclusionBaker(const World& world);
  // The shade of a point on a surface facing `normal`: 1 open, down to kDarkest.
  float ShadeAt(const Vector3& point, const Vector3& normal) const;
  void Bake(MeshData* mesh) const;

  static constexpr float kReach = 2.5f;  // metres an occluder reaches
  static constexpr float kDarkest = 0.45f;

 private:
  struct Occluder {
    Vector3 center, half;
    float cos_yaw = 1, sin_yaw = 0;
  };
  float Contribution(const Occluder& o, const Vector3& point, const Vector3& normal) const;
  const std::vector<int>* CellAt(int cx, int cz) const;

  std::vector<Occluder> occluders_;
  std::vector<std::vector<int>> cells_;
  float min_x_ = 0, min_z_ = 0;
  int cols_ = 1, rows_ = 1;
  static constexpr float kCell = 8;
};

}  // namespace mapgen
