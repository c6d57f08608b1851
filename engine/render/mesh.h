#pragma once
// Triangle meshes: written in code, made by name ("builtin:box") or loaded from glTF.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
};

// The bones that move one vertex of a skinned mesh: indices into the mesh's bind poses and
// their weights, which add up to one (all zero: the vertex follows the renderer).
struct BoneWeights {
  uint16_t bone[4] = {0, 0, 0, 0};
  float weight[4] = {0, 0, 0, 0};
};

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Procedural primitives, one unit in size, centred on the origin (the plane is 10x10 in XZ,
  // the quad 1x1 in XY facing -Z like a camera-facing sprite).
  static std::unique_ptr<Mesh> Box();
  static std::unique_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  static std::unique_ptr<Mesh> Cylinder(int segments = 24);
  static std::unique_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
  static std::unique_ptr<Mesh> Plane(int divisions = 10);
  static std::unique_ptr<Mesh> Quad();
  // "builtin:box", "builtin:sphere", ...; null for another name.
  static std::unique_ptr<Mesh> Builtin(std::string_view name);
  // glTF 2.0 (.gltf or .glb): every primitive of every mesh, in node space; null and *error on
  // failure.
  static std::unique_ptr<Mesh> LoadGltf(const std::string& path, std::string* error);
  // The same from bytes (glb when they start with its magic), reading no other file; `name`
  // labels the errors.
  static std::unique_ptr<Mesh> ParseGltf(std::span<const uint8_t> bytes, const std::string& name,
                                         std::string* error);

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::string name;
  // Skinned meshes only: one entry per vertex, and per bone the matrix from mesh space to the
  // bone's space at rest (glTF's inverse bind matrices).
  std::vector<BoneWeights> skin;
  std::vector<Matrix4> bind_poses;

  bool skinned() const { return !skin.empty(); }

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  const Bounds& bounds() const { return bounds_; }

  // Call after changing vertices or indices: drops bad indices and bone weights (a skin of
  // the wrong length, bones without a bind pose), updates bounds and version.
  void Apply();

  // Counts Apply() and the end of the meshes a renderer's box was taken from: a box kept from
  // a mesh stays right while this count stays.
  static uint64_t box_changes() { return box_changes_.load(std::memory_order_relaxed); }
  static void CountBoxChange() { box_changes_.fetch_add(1, std::memory_order_relaxed); }
  // Marks this mesh as one a kept box was taken from.
  void MarkBoxSource() const { box_source_ = true; }
  void RecalculateNormals();
  void Clear();

 private:
  uint64_t id_;
  uint32_t version_ = 1;
  Bounds bounds_;
  mutable bool box_source_ = false;
  static inline std::atomic<uint64_t> box_changes_{0};
  void CheckSkin();
};

}  // namespace eng
