#pragma once
// The pooled hit effects of one pool number.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "weapons/sc_bullet_impact.h"

class ClassBulletImpactList {
  ENG_RECORD(ClassBulletImpactList)

 public:
  std::vector<eng::Ref<sc_bullet_impact>> impact;

  static void Reflect(eng::TypeBuilder<ClassBulletImpactList>& t);
};
