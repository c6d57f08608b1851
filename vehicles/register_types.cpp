#include "vehicles/register_types.h"

#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/drive_test_camera.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"
#include "vehicles/sc_vehicle_network.h"
#include "vehicles/sc_vehicle_network2.h"
#include "vehicles/sc_vehicle_turret.h"

void RegisterVehiclesTypes() {
  eng::Register<sc_vehicle>();
  eng::Register<VehicleControl>();
  eng::Register<sc_vehicle_collider>();
  eng::Register<sc_vehicle_network>();
  eng::Register<sc_vehicle_network2>();
  eng::Register<sc_health>();
  eng::Register<sc_sirena>();
  eng::Register<sc_vehicle_turret>();
  eng::Register<drive_test_camera>();
}
