/*
 * Registers the vehicle components with the engine in one function, with one call for each type.
 * The function keeps no state of its own and makes the calls in a fixed sequence.
 */
#include "vehicles/register_types.h"

#include "vehicles/car_input.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/controllers/car_controller.h"
#include "vehicles/controllers/ostrel_skid_marks.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"
#include "vehicles/controllers/sc_helicopter.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/drive_test_camera.h"
#include "vehicles/network_car.h"
#include "vehicles/physics/rigidbody_markers.h"
#include "vehicles/physics/sc_trigger.h"
#include "vehicles/physics/sc_water.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_sirena.h"
#include "vehicles/sc_trailer.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"
#include "vehicles/sc_vehicle_network.h"
#include "vehicles/sc_vehicle_network2.h"
#include "vehicles/sc_vehicle_turret.h"
#include "vehicles/sc_water_cannon.h"

// A new component needs two edits here: its header among the includes and its own Register call. A
// type left out would still compile and could be used from code, but this function would not make
// its name known to scene files.
void RegisterVehiclesTypes() {
  eng::Register<sc_vehicle>();
  eng::Register<VehicleControl>();
  eng::Register<sc_vehicle_collider>();
  eng::Register<sc_vehicle_network>();
  eng::Register<sc_vehicle_network2>();
  eng::Register<sc_health>();
  eng::Register<sc_sirena>();
  eng::Register<sc_vehicle_turret>();
  eng::Register<sc_trailer>();
  eng::Register<sc_water_cannon>();
  eng::Register<drive_test_camera>();
  eng::Register<sc_helicopter>();
  eng::Register<BikeControl>();
  eng::Register<OstrelVehicleController>();
  eng::Register<OstrelSkidMarkPool>();
  eng::Register<CarController>();
  eng::Register<CarInput>();
  eng::Register<NetworkCar>();
  eng::Register<sc_water>();
  eng::Register<sc_trigger>();
  eng::Register<sc_rigidbody_force>();
  // This type has no fields and an empty Reflect, so its name is all that registration adds.
  eng::Register<sc_rigidbody_network>();
}
