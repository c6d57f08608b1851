#include "characters/sc_man.h"

#include "engine/core/reflect.h"

void sc_man::Reflect(eng::TypeBuilder<sc_man>& t) {
  t.Field("fps", &sc_man::fps);
  t.Field("view_id", &sc_man::view_id);
}
