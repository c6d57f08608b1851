#pragma once
// The engine's one random source: seedable, the same sequence on every platform.
// Integer ranges exclude the maximum; float ranges include it.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1].
  float Value();
  // [min, max); min when max <= min.
  int Range(int min, int max);
  // [min, max] (either order).
  float Range(float min, float max);
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Vector2 InsideUnitCircle();
  Quaternion RotationUniform();

 private:
  uint64_t s_[4];
};

}  // namespace eng
