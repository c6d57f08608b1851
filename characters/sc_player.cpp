#include "characters/sc_player.h"

#include "engine/core/reflect.h"

void sc_player::Reflect(eng::TypeBuilder<sc_player>& t) {
  t.Field("controll", &sc_player::controll);
  t.Field("controll_local", &sc_player::controll_local);
}
