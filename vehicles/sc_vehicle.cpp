#include "vehicles/sc_vehicle.h"

#include "engine/core/reflect.h"

void sc_vehicle::Reflect(eng::TypeBuilder<sc_vehicle>& t) {
  t.Field("view_id", &sc_vehicle::view_id);
}
