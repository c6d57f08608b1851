#pragma once
// Draws the skinned mesh of the object's MeshFilter bent by its bones: each vertex follows up to
// four bones by its weights. The posed mesh is worked out on the CPU once a frame, in world
// space, and shared by every camera and the shadows of that frame; a frame in which no camera
// draws it (headless: every frame) poses nothing. Culling takes the box of each bone's part of
// the mesh at rest, moved by the bone.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/matrix4.h"
#include "engine/render/renderer.h"

namespace eng {

class Mesh;
class MeshFilter;
class Transform;

class SkinnedMeshRenderer : public Renderer {
  ENG_TYPE(SkinnedMeshRenderer, Renderer)

 public:
  SkinnedMeshRenderer();
  ~SkinnedMeshRenderer() override;

  // One per bind pose of the mesh, in its order. A missing bone holds its part at rest,
  // relative to this renderer.
  std::vector<Ref<Transform>> bones;

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;
  // The mesh in world space as the bones hold it now; null without a mesh. A mesh without
  // a skin is drawn as it is, moved with this renderer.
  const Mesh* Pose() const;

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  const Mesh* shared_mesh() const;
  void BoneMatrices(const Mesh& mesh, std::vector<Matrix4>& out) const;
  void PoseVertices(const Mesh& mesh) const;
  // Per bind pose, the rest box of the vertices it moves; the last box holds the vertices
  // without weights, which move with the renderer.
  const std::vector<Bounds>& PartBounds(const Mesh& mesh) const;

  mutable Ref<MeshFilter> filter_;
  mutable std::unique_ptr<Mesh> posed_;
  mutable long posed_frame_ = -1;
  mutable uint32_t posed_version_ = 0;
  mutable std::vector<Bounds> part_bounds_;
  mutable std::vector<bool> part_used_;
  mutable uint64_t parts_mesh_ = 0;
  mutable uint32_t parts_version_ = 0;
};

}  // namespace eng
