#pragma once
// Triangle lists per look, merged by map chunk, written as binary glTF with a grey vertex colour
// that carries the baked ambient occlusion.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mapgen/world.h"

namespace mapgen {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  float u = 0, v = 0;
  float shade = 1;  // ambient occlusion, 1 open
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  // A quad a, b, c, d (in order round the edge) facing `normal`, with its texture corners.
  void AddQuad(const Vector3 (&p)[4], const Vector3& normal, const float (&uv)[8]);
  // The five visible faces of a box (no bottom), textured in metres per repeat.
  void AddBox(const Box& box, const Look& side, const Look* top);
  // The four sides; tall ones in two rows, so that the occlusion at their foot stays low.
  void AddBoxSides(const Box& box, const Look& side);
  // The top, in cells of a few metres on large boxes, so that occlusion can vary across it.
  void AddBoxTop(const Box& box, const Look& top);
  // The bottom face, facing down: a ceiling.
  void AddBoxBottom(const Box& box, const Look& look);
  // The two slopes and, in `ends`, the two gable triangles of a pitched roof.
  void AddGableSlopes(const Gable& g, const Look& look);
  void AddGableEnds(const Gable& g, const Look& ends);
  void AddCylinder(const Vector3& center, const Vector3& size, const Look& look, int segments);
  void AddBall(const Vector3& center, const Vector3& size, const Look& look);
  size_t triangle_count() const { return indices.size() / 3; }
};

// Writes `mesh` as a .glb file in glTF space (z mirrored, so that loading restores it).
bool WriteGlb(const MeshData& mesh, const std::string& path, std::string* error);

}  // namespace mapgen
