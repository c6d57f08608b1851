/*
 * Binds the fields of the two waypoint records to the text names they carry in reflected data.
 * Each name is a separate string beside its member pointer, so renaming a C++ member leaves stored
 * names alone, while editing a string changes the name its value goes by.
 */
#include "city/path_records.h"

void ClassPointCar::Reflect(eng::TypeBuilder<ClassPointCar>& t) {
  t.Field("use", &ClassPointCar::use);
  t.Field("index", &ClassPointCar::index);
  t.Field("_position", &ClassPointCar::_position);
  t.Field("_rotation", &ClassPointCar::_rotation);
  t.Field("near_point", &ClassPointCar::near_point);
  t.Field("stop", &ClassPointCar::stop);
  t.Field("boat", &ClassPointCar::boat);
}

void ClassPointMan::Reflect(eng::TypeBuilder<ClassPointMan>& t) {
  t.Field("use", &ClassPointMan::use);
  t.Field("index", &ClassPointMan::index);
  t.Field("_position", &ClassPointMan::_position);
  t.Field("_rotation", &ClassPointMan::_rotation);
  t.Field("distance", &ClassPointMan::distance);
  t.Field("doing", &ClassPointMan::doing);
  t.Field("door", &ClassPointMan::door);
  t.Field("create", &ClassPointMan::create);
  t.Field("car", &ClassPointMan::car);
  t.Field("near_point", &ClassPointMan::near_point);
  t.Field("controll_point", &ClassPointMan::controll_point);
}
