#pragma once
// Surface properties of a collider, known by name (queries report the name of what they hit).
#include <string>

#include "engine/core/reflect.h"

namespace eng {

enum class PhysicMaterialCombine { kAverage, kMinimum, kMultiply, kMaximum };

struct PhysicMaterial {
  ENG_RECORD(PhysicMaterial)
  std::string name;
  float dynamic_friction = 0.6f;
  float static_friction = 0.6f;
  float bounciness = 0.0f;

  static void Reflect(TypeBuilder<PhysicMaterial>& t);
};

}  // namespace eng
