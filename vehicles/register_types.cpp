#include "vehicles/register_types.h"

#include "vehicles/sc_vehicle.h"

void RegisterVehiclesTypes() {
  eng::Register<sc_vehicle>();
}
