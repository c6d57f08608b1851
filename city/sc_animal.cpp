#include "city/sc_animal.h"

#include "engine/core/reflect.h"
#include "game_base/world_assets.h"

void sc_animal::Reflect(eng::TypeBuilder<sc_animal>& t) {
  t.Field("script_game", &sc_animal::script_game);
}
