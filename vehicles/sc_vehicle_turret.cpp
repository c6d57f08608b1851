#include "vehicles/sc_vehicle_turret.h"

#include "engine/core/reflect.h"

void sc_vehicle_turret::Reflect(eng::TypeBuilder<sc_vehicle_turret>& t) {
  t.Field("fire", &sc_vehicle_turret::fire);
  t.Field("target_pos", &sc_vehicle_turret::target_pos);
}
