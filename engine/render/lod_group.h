#pragma once
// Levels of detail: each level lists renderers and the camera distance up to which it shows.
// Beyond the last level the group is culled.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {

class Renderer;
class Camera;

struct LOD {
  ENG_RECORD(LOD)
  float distance = 0;  // shown while the camera is nearer than this (metres)
  std::vector<Ref<Renderer>> renderers;
  static void Reflect(TypeBuilder<LOD>& t);
};

class LODGroup : public Behaviour {
  ENG_TYPE(LODGroup, Behaviour)

 public:
  LODGroup();
  ~LODGroup() override;

  // Writable levels: the renderers' shown state is set again at the next frame.
  std::vector<LOD>& lods() {
    shown_ = false;
    return lods_;
  }
  const std::vector<LOD>& lods() const { return lods_; }
  void SetLODs(std::vector<LOD> lods) {
    lods_ = std::move(lods);
    shown_ = false;
  }
  // Index shown at a distance; lods().size() when culled.
  int LevelAt(float distance) const;
  // Distance from a camera to the group, scaled by lod_bias.
  float DistanceFrom(const Camera& camera) const;
  // Level of the last camera drawn (-1 before the first frame).
  int current_lod() const { return current_; }
  // -1 lets distance choose again.
  void ForceLOD(int index) { forced_ = index; }

  float lod_bias = 1;

  static void Reflect(TypeBuilder<LODGroup>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderServer;
  // Marks the renderers of the other levels hidden for this camera.
  void Apply(const Camera& camera);
  void ShowAll();

  std::vector<LOD> lods_;
  int current_ = -1;
  int forced_ = -1;
  bool shown_ = false;  // the renderers show current_ (it is set again only when it changes)
};

}  // namespace eng
