/*
 * Holds the swim flag up only while Swim keeps being called: each call restarts the count that
 * Update adds frame time to until the flag drops.
 */
#include "city/sc_animal.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game_base/world_assets.h"

void sc_animal::Swim() {
  swim = true;
  swim_timer = 0;
}

void sc_animal::Update() {
  if (!swim) return;
  swim_timer += runtime().time().delta_time();
  if (swim_timer > kSwimTimeout) swim = false;
}

void sc_animal::Reflect(eng::TypeBuilder<sc_animal>& t) {
  t.Field("script_game", &sc_animal::script_game);
  t.Field("swim", &sc_animal::swim);
  t.Field("swim_timer", &sc_animal::swim_timer);
  t.Method("Swim", &sc_animal::Swim);
}
