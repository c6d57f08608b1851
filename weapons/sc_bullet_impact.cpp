#include "weapons/sc_bullet_impact.h"

#include "engine/core/reflect.h"

void sc_bullet_impact::Reflect(eng::TypeBuilder<sc_bullet_impact>& t) {
  t.Field("index", &sc_bullet_impact::index);
}
