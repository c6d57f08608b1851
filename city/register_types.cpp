#include "city/register_types.h"

#include "city/free_fly_camera.h"
#include "city/path_records.h"
#include "city/sc_bot_new.h"
#include "city/sc_patches_new.h"
#include "city/sc_path_point.h"

void RegisterCityTypes() {
  eng::Register<sc_bot_new>();
  eng::Register<ClassPointCar>();
  eng::Register<ClassPointMan>();
  eng::Register<sc_patches_new>();
  eng::Register<sc_path_point>();
  eng::Register<FreeFlyCamera>();
}
