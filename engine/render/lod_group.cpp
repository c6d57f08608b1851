/*
 * Picks one level by camera distance and hides the renderers of the others through their
 * lod_hidden_ flag. Apply rewrites the flags only when the level changes or shown_ has been reset.
 * The group is registered with the RenderServer while enabled, and disabling unhides its renderers
 * before it leaves.
 */
#include "engine/render/lod_group.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_server.h"
#include "engine/render/renderer.h"

namespace eng {

void LOD::Reflect(TypeBuilder<LOD>& t) {
  t.Field("distance", &LOD::distance).Field("renderers", &LOD::renderers);
}

LODGroup::LODGroup() = default;
LODGroup::~LODGroup() = default;

void LODGroup::Reflect(TypeBuilder<LODGroup>& t) {
  t.Field("lods", &LODGroup::lods_).Field("lod_bias", &LODGroup::lod_bias);
}

// The first level farther than the distance wins, so levels must be listed nearest first. With
// limits 10 and 30, a distance of 10 gives level 1 and 30 gives 2, which is culled.
int LODGroup::LevelAt(float distance) const {
  for (size_t i = 0; i < lods_.size(); ++i) {
    if (distance < lods_[i].distance) return static_cast<int>(i);
  }
  return static_cast<int>(lods_.size());
}

float LODGroup::DistanceFrom(const Camera& camera) const {
  const float d = Vector3::Distance(camera.transform().position(), transform().position());
  return lod_bias > 0 ? d / lod_bias : d;
}

void LODGroup::Apply(const Camera& camera) {
  const int level = forced_ >= 0 ? forced_ : LevelAt(DistanceFrom(camera));
  if (shown_ && level == current_) return;
  current_ = level;
  shown_ = true;
  // Hiding everything before unhiding the chosen level keeps a renderer visible when several
  // levels list it.
  for (auto& lod : lods_) {
    for (const auto& ref : lod.renderers) {
      if (Renderer* r = ref.Get()) r->lod_hidden_ = true;
    }
  }
  if (current_ < 0 || current_ >= static_cast<int>(lods_.size())) return;
  for (const auto& ref : lods_[current_].renderers) {
    if (Renderer* r = ref.Get()) r->lod_hidden_ = false;
  }
}

void LODGroup::ShowAll() {
  shown_ = false;
  for (auto& lod : lods_) {
    for (const auto& ref : lod.renderers) {
      if (Renderer* r = ref.Get()) r->lod_hidden_ = false;
    }
  }
}

void LODGroup::OnEnable() {
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->AddLODGroup(this);
}

void LODGroup::OnDisable() {
  ShowAll();
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->RemoveLODGroup(this);
}

void LODGroup::OnDestroy() {
  OnDisable();
}

}  // namespace eng
