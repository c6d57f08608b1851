/*
 * Registers the city's behaviours and plain data records with the engine's reflection, one call
 * per type, all from a single function. It has to run before a scene that names one of these types
 * is loaded.
 */
#include "city/register_types.h"

#include "city/factory_records.h"
#include "city/free_fly_camera.h"
#include "city/path_records.h"
#include "city/police/sc_pilot_cop.h"
#include "city/sc_animal.h"
#include "city/sc_bot.h"
#include "city/sc_build_place.h"
#include "city/sc_bot_new.h"
#include "city/sc_collider_vehicle_simple.h"
#include "city/sc_factory.h"
#include "city/sc_fire.h"
#include "city/sc_fire_network.h"
#include "city/sc_helicopter_bot.h"
#include "city/sc_houses.h"
#include "city/sc_interior.h"
#include "city/sc_patches_new.h"
#include "city/sc_path_point.h"
#include "city/sc_prison.h"
#include "city/sc_vehicle_bot.h"

// Register receives nothing but the type, so the names and fields have to come from the type
// itself. A new city type needs its header included above and its own line here.
void RegisterCityTypes() {
  eng::Register<sc_bot>();
  eng::Register<sc_bot_new>();
  eng::Register<ClassPointCar>();
  eng::Register<ClassPointMan>();
  eng::Register<sc_patches_new>();
  eng::Register<sc_path_point>();
  eng::Register<sc_animal>();
  eng::Register<ClassManTraffic>();
  eng::Register<sc_collider_vehicle_simple>();
  eng::Register<FreeFlyCamera>();
  eng::Register<sc_vehicle_bot>();
  eng::Register<sc_helicopter_bot>();
  eng::Register<sc_pilot_cop>();
  eng::Register<ClassFactoryObject>();
  eng::Register<ClassWorker>();
  eng::Register<ClassFactoryFire>();
  eng::Register<sc_factory>();
  eng::Register<sc_fire>();
  eng::Register<sc_fire_network>();
  eng::Register<ClassHouse>();
  eng::Register<sc_houses>();
  eng::Register<sc_interior>();
  eng::Register<sc_prison>();
  eng::Register<sc_build_place>();
}
