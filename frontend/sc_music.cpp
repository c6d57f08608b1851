/*
 * Registers no members for reflection, so `stopped` is reachable from code only.
 */
#include "frontend/sc_music.h"

#include "engine/core/reflect.h"

void sc_music::Reflect(eng::TypeBuilder<sc_music>& t) {}
