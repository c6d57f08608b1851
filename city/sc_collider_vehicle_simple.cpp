/*
 * Registers the fields of the crew template and of the spawn point with the engine's reflection,
 * each under its own member name; a renamed member therefore needs its string changed with it.
 */
#include "city/sc_collider_vehicle_simple.h"

#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"

void ClassManTraffic::Reflect(eng::TypeBuilder<ClassManTraffic>& t) {
  t.Field("name", &ClassManTraffic::name);
  t.Field("type", &ClassManTraffic::type);
  t.Field("man", &ClassManTraffic::man);
  t.Field("car", &ClassManTraffic::car);
  t.Field("weapon", &ClassManTraffic::weapon);
}

void sc_collider_vehicle_simple::Reflect(eng::TypeBuilder<sc_collider_vehicle_simple>& t) {
  // The crew is a record nested in the spawn point, with its own field list in
  // ClassManTraffic::Reflect above.
  t.Field("man", &sc_collider_vehicle_simple::man);
  t.Field("point", &sc_collider_vehicle_simple::point);
  t.Field("point_next", &sc_collider_vehicle_simple::point_next);
  t.Field("racer", &sc_collider_vehicle_simple::racer);
  t.Field("health", &sc_collider_vehicle_simple::health);
  t.Field("speed_limit", &sc_collider_vehicle_simple::speed_limit);
  t.Field("band", &sc_collider_vehicle_simple::band);
  t.Field("script_game", &sc_collider_vehicle_simple::script_game);
  t.Field("script_network", &sc_collider_vehicle_simple::script_network);
  t.Field("damage_vehicle", &sc_collider_vehicle_simple::damage_vehicle);
}
