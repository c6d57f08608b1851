#include "characters/sc_man.h"

#include "engine/core/reflect.h"

void sc_man::Reflect(eng::TypeBuilder<sc_man>& t) {
  t.Field("fps", &sc_man::fps);
  t.Field("death", &sc_man::death);
  t.Field("armor", &sc_man::armor);
  t.Field("helmet", &sc_man::helmet);
  t.Field("health_armor", &sc_man::health_armor);
  t.Field("health_helmet", &sc_man::health_helmet);
  t.Field("view_id", &sc_man::view_id);
}
