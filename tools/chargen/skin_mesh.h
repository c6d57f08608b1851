#pragma once
// A skinned mesh made in code: vertices with a colour and up to two bones each, the bones' rest
// transforms, and its writing as binary glTF (z mirrored, so that loading restores it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/matrix4.h"
#include "engine/math/vector3.h"

namespace chargen {

struct SkinVertex {
  eng::Vector3 position;
  eng::Vector3 normal;
  float color[3] = {1, 1, 1};
  int bone[2] = {0, 0};
  float weight[2] = {1, 0};
};

struct SkinMesh {
  std::vector<SkinVertex> vertices;
  std::vector<uint32_t> indices;
  // Per bone, mesh space from the bone's space at rest.
  std::vector<eng::Matrix4> rest;

  // A triangle whose front (clockwise seen from outside) faces its vertices' normals.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
};

bool WriteSkinnedGlb(const SkinMesh& mesh, const std::string& path, std::string* error);

}  // namespace chargen
