// Reflection of the types that later work grows.
#include "engine/core/reflect.h"
#include "game/sc_target.h"

void sc_target::Reflect(eng::TypeBuilder<sc_target>& t) {}
