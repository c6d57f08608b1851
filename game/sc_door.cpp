#include "game/sc_door.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/math/mathf.h"

void sc_door::Damage(float damage) {
  if (health <= 0) return;
  health = std::max(health - eng::Mathf::SaturateToInt(std::trunc(damage)), 0);
}

void sc_door::Reflect(eng::TypeBuilder<sc_door>& t) {
  t.Field("health", &sc_door::health);
  t.Field("max_health", &sc_door::max_health);
  t.Method("Damage", &sc_door::Damage);
}
