#pragma once
// Base of everything the renderer draws: enabled, materials, shadows and visibility.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace eng {

class Camera;
struct Matrix4;
class RenderServer;
struct FrameBuilder;

// The world box around a local box moved by `m`.
Bounds TransformBounds(const Bounds& local, const Matrix4& m);

class Renderer : public Behaviour {
  ENG_TYPE(Renderer, Behaviour)

 public:
  Renderer();
  ~Renderer() override;

  // The first material; a renderer always has at least one.
  Material& material();
  const Material& material() const;
  void set_material(const Material& material);
  std::vector<Material>& materials() { return materials_; }
  const std::vector<Material>& materials() const { return materials_; }

  // Seen by some camera in the last frame the renderer drew.
  bool is_visible() const { return visible_mask_ != 0; }
  bool IsVisibleFrom(const Camera& camera) const;

  // World-space box for culling.
  virtual Bounds bounds() const;
  // True when bounds() changes only with the world pose and what Mesh::box_changes() counts:
  // the render server then keeps the box until the renderer moves.
  virtual bool bounds_follow_pose() const { return false; }
  // Adds what this renderer draws for one camera.
  virtual void Submit(FrameBuilder& frame) const {}

  bool cast_shadows = true;
  bool receive_shadows = true;
  int sorting_order = 0;

  static void Reflect(TypeBuilder<Renderer>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  RenderServer* server() const;

 private:
  friend class RenderServer;
  friend class LODGroup;
  std::vector<Material> materials_{Material()};
  uint64_t visible_mask_ = 0;  // bit per camera slot, set in the last frame drawn
  bool lod_hidden_ = false;    // turned off by its LOD group for the camera being drawn
  bool registered_ = false;
  int slot_ = -1;  // in the render server's list while registered
};

}  // namespace eng
