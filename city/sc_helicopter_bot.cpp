#include "city/sc_helicopter_bot.h"

#include "engine/core/reflect.h"
#include "game_base/world_assets.h"

void sc_helicopter_bot::Reflect(eng::TypeBuilder<sc_helicopter_bot>& t) {
  t.Field("script_game", &sc_helicopter_bot::script_game);
}
