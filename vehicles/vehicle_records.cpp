/*
 * Binds the members of the seat, cargo and camera records to the names that reflection knows them
 * by. Each name repeats the member's own, and each member is listed.
 */
#include "vehicles/vehicle_records.h"

#include "game_base/character.h"

void ClassVehiclePlace::Reflect(eng::TypeBuilder<ClassVehiclePlace>& t) {
  t.Field("point", &ClassVehiclePlace::point);
  t.Field("door_point", &ClassVehiclePlace::door_point);
  t.Field("door_point_clone", &ClassVehiclePlace::door_point_clone);
  // The header's EnumNames lists the four names of this enum, left to back.
  t.Field("direction", &ClassVehiclePlace::direction);
  t.Field("man", &ClassVehiclePlace::man);
  t.Field("man_id", &ClassVehiclePlace::man_id);
  t.Field("anim", &ClassVehiclePlace::anim);
}

void ClassBaggagePlace::Reflect(eng::TypeBuilder<ClassBaggagePlace>& t) {
  t.Field("object_index", &ClassBaggagePlace::object_index);
  t.Field("point", &ClassBaggagePlace::point);
  t.Field("obj", &ClassBaggagePlace::obj);
  t.Field("hide", &ClassBaggagePlace::hide);
}

void ClassCameraVehicle::Reflect(eng::TypeBuilder<ClassCameraVehicle>& t) {
  t.Field("index", &ClassCameraVehicle::index);
  t.Field("target", &ClassCameraVehicle::target);
}
