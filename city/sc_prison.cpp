/*
 * Registers the prison's two public fields by name for reflection.
 */
#include "city/sc_prison.h"

#include "game_base/sc_area.h"

void sc_prison::Reflect(eng::TypeBuilder<sc_prison>& t) {
  t.Field("work_type", &sc_prison::work_type);
  t.Field("spawn_area2", &sc_prison::spawn_area2);
}
