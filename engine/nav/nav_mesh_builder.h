#pragma once
// Bakes a navigation mesh from a triangle soup with an area per triangle.
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_data.h"

namespace eng {

struct NavBakeSettings {
  NavAgentSettings agent;
  float cell_size = 0.3f;     // horizontal voxel size
  float cell_height = 0.2f;   // vertical voxel size
  int tile_cells = 64;        // tile edge in cells
  float min_region_area = 2;  // square metres; smaller islands are dropped
  int threads = 0;            // 0: one per core
};

// A box whose walkable top and walls go into the bake. Its area also marks the walkable ground
// inside its bounds, so that a flat "Not Walkable" box removes the ground it covers.
struct NavBox {
  Matrix4 transform = Matrix4::Identity();
  Vector3 center;
  Vector3 size{1, 1, 1};
  int area = 0;
};

struct NavBakeInput {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices each
  std::vector<int> areas;      // one per triangle; missing entries are area 0
  struct Volume {
    Bounds bounds;
    int area = 0;
  };
  std::vector<Volume> volumes;

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
  void AddBox(const NavBox& box);
  void AddBounds(const Bounds& bounds, int area = 0);
  // A flat rectangle facing up at height y.
  void AddGround(const Bounds& area_xz, int area = 0);
};

class NavMeshBuilder {
 public:
  struct Stats {
    double seconds = 0;
    int tiles = 0;
    int polygons = 0;
    size_t bytes = 0;
  };
  // Null when the input is empty or malformed (with a log line).
  static std::unique_ptr<NavMeshData> Bake(const NavBakeInput& input,
                                           const NavBakeSettings& settings = {},
                                           Stats* stats = nullptr);
};

}  // namespace eng
