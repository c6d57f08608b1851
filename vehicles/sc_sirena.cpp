#include "vehicles/sc_sirena.h"

#include "engine/core/reflect.h"

void sc_sirena::Reflect(eng::TypeBuilder<sc_sirena>& t) {
  t.Field("play", &sc_sirena::play);
}
