#pragma once
// The hit effects of one surface kind: sounds and pooled effect templates.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/type_info.h"
#include "game_base/asset_paths.h"

class ClassDecal {
  ENG_RECORD(ClassDecal)

 public:
  // Decal templates; kept for the scene data.
  std::vector<eng::TemplateRef> decal;
  // Hit sounds; one is drawn per hit.
  std::vector<AudioClipPath> sound;
  // Full- and low-detail hit effects, indexed by the weapon's effect index.
  std::vector<eng::TemplateRef> particle;
  std::vector<eng::TemplateRef> particle_lod;

  static void Reflect(eng::TypeBuilder<ClassDecal>& t);
};
