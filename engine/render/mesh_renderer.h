#pragma once
// Draws the mesh of the object's MeshFilter, one material per sub-mesh (one here), and the
// decals projected onto it.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"

namespace eng {

class Mesh;
class MeshFilter;
class Texture2D;

class MeshRenderer : public Renderer {
  ENG_TYPE(MeshRenderer, Renderer)

 public:
  MeshRenderer();
  ~MeshRenderer() override;

  Bounds bounds() const override;
  bool bounds_follow_pose() const override { return true; }
  void Submit(FrameBuilder& frame) const override;

  // Projects `texture` along the decal's +Z onto the mesh: a box of `size` centred at the
  // world `position` with `rotation`. Returns the decal id (0 when nothing was hit).
  int AddDecal(const Texture2D* texture, const Vector3& position, const Quaternion& rotation,
               const Vector3& size, const Color& color = Color::White());
  // Restores the mesh without that decal; false for an unknown id.
  bool RemoveDecal(int id);
  void ClearDecals();
  int decal_count() const { return static_cast<int>(decals_.size()); }

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  struct DecalInstance {
    int id;
    std::unique_ptr<Mesh> mesh;  // in the renderer's local space
    Material material;
  };
  const Mesh* mesh() const;
  std::vector<DecalInstance> decals_;
  mutable Ref<MeshFilter> filter_;  // the object's first live filter, found on first use
  int next_decal_id_ = 1;
};

}  // namespace eng
