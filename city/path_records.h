#pragma once
// Road and pavement points of the city's waypoint graph. Scene data.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

// A road point; `near_point` lists the indices into `point_car` that may follow it.
class ClassPointCar {
  ENG_RECORD(ClassPointCar)

 public:
  bool use = false;
  int index = 0;
  eng::Vector3 _position;
  // Euler degrees; the spawn heading of a point without neighbours.
  eng::Vector3 _rotation;
  std::vector<int> near_point;
  bool stop = false;
  bool boat = false;

  static void Reflect(eng::TypeBuilder<ClassPointCar>& t);
};

// A pavement point where pedestrians appear, scattered by `distance` on x and z.
class ClassPointMan {
  ENG_RECORD(ClassPointMan)

 public:
  bool use = false;
  int index = 0;
  eng::Vector3 _position;
  eng::Vector3 _rotation;
  float distance = 0;
  int doing = 0;
  bool door = false;
  bool create = false;
  bool car = false;
  std::vector<int> near_point;
  std::vector<int> controll_point;

  static void Reflect(eng::TypeBuilder<ClassPointMan>& t);
};
