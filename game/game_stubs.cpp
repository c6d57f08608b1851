// Reflection of the game manager's records and of the types that later work grows.
#include "engine/core/reflect.h"
#include "game/game_setup_records.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_drop_object.h"
#include "game/sc_controll_point.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_target.h"
#include "game_base/sc_area.h"
#include "weapons/sc_weapon_network.h"

void sc_controll_point::Reflect(eng::TypeBuilder<sc_controll_point>& t) {
  t.Field("distance", &sc_controll_point::distance);
  t.Field("spawn_area", &sc_controll_point::spawn_area);
}

void sc_drop_object::Reflect(eng::TypeBuilder<sc_drop_object>& t) {
  t.Field("script_weapon", &sc_drop_object::script_weapon);
  t.Field("condition", &sc_drop_object::condition);
}

void sc_air::Reflect(eng::TypeBuilder<sc_air>& t) {}
void sc_obj_destroy_network::Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t) {}
void sc_target::Reflect(eng::TypeBuilder<sc_target>& t) {}
