#include "vehicles/sc_vehicle_turret.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

void sc_vehicle_turret::Reflect(eng::TypeBuilder<sc_vehicle_turret>& t) {
  t.Field("fire", &sc_vehicle_turret::fire);
  t.Field("target_pos", &sc_vehicle_turret::target_pos);
  t.Field("turret_angle", &sc_vehicle_turret::turret_angle);
  t.Field("fire_min_range", &sc_vehicle_turret::fire_min_range);
  t.Field("fire_max_range", &sc_vehicle_turret::fire_max_range);
  t.Field("shot_point", &sc_vehicle_turret::shot_point);
}
