#pragma once
// A height field: a grid of resolution_x by resolution_z samples spanning size.x by size.z from
// the object's origin; each sample is a height in 0..1 scaled by size.y.
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class TerrainCollider : public Collider {
  ENG_TYPE(TerrainCollider, Collider)

 public:
  static constexpr int kMaxResolution = 4097;

  // False (and a log line) when the sizes do not match or a value is not finite.
  bool SetHeights(int resolution_x, int resolution_z, std::vector<float> heights,
                  const Vector3& size);
  int resolution_x() const { return resolution_x_; }
  int resolution_z() const { return resolution_z_; }
  const Vector3& size() const { return size_; }
  const std::vector<float>& heights() const { return heights_; }
  // Height of the surface above the object's origin at a world x, z (0 outside).
  float SampleHeight(const Vector3& world_position) const;

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  void AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const override;
  static void Reflect(TypeBuilder<TerrainCollider>& t);

 private:
  static bool Valid(int rx, int rz, const std::vector<float>& heights, const Vector3& size);
  Vector3 LocalVertex(int x, int z) const;

  int resolution_x_ = 0;
  int resolution_z_ = 0;
  std::vector<float> heights_;
  Vector3 size_{100, 10, 100};
};

}  // namespace eng
