// Damage of an animal.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "city/sc_animal.h"
#include "engine/math/mathf.h"

void sc_animal::Damage(float _damage) {
  if (death) return;
  // Subtracts in 64 bits, since negative damage could overflow an int. Health 100 hit by 30.9
  // leaves 70.
  const long long left =
      static_cast<long long>(health) - eng::Mathf::SaturateToInt(std::trunc(_damage));
  health = static_cast<int>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
  if (health <= 0) death = true;
}
