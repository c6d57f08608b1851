/*
 * Builds path points from the given values and appends them, so a new point's place is the list's
 * size before the call. The index is stored as given and isn't compared with that place.
 */
#include "city/sc_patches_new.h"

#include "engine/core/reflect.h"

void sc_patches_new::AddPointCar(int _index, const eng::Vector3& _pos, const eng::Vector3& _rot) {
  ClassPointCar point;
  point.index = _index;
  point._position = _pos;
  point._rotation = _rot;
  point_car.push_back(std::move(point));
}

void sc_patches_new::AddPointMan(int _index, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                 float _distance, bool _create) {
  // Fields not set below keep the record's defaults.
  ClassPointMan point;
  point.index = _index;
  point._position = _pos;
  point._rotation = _rot;
  point.distance = _distance;
  point.create = _create;
  point_man.push_back(std::move(point));
}

void sc_patches_new::Reflect(eng::TypeBuilder<sc_patches_new>& t) {
  t.Field("point_car", &sc_patches_new::point_car);
  t.Field("point_man", &sc_patches_new::point_man);
}
