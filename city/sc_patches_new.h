#pragma once
// Holds the city's road and pavement points; a point's position in its list is its identity.
#include <vector>

#include "city/path_records.h"
#include "engine/core/behaviour.h"

class sc_patches_new : public eng::Behaviour {
  ENG_TYPE(sc_patches_new, eng::Behaviour)

 public:
  std::vector<ClassPointCar> point_car;
  std::vector<ClassPointMan> point_man;

  // Authoring entry points: append a point with empty neighbour lists.
  void AddPointCar(int _index, const eng::Vector3& _pos, const eng::Vector3& _rot);
  void AddPointMan(int _index, const eng::Vector3& _pos, const eng::Vector3& _rot, float _distance,
                   bool _create);

  static void Reflect(eng::TypeBuilder<sc_patches_new>& t);
};
