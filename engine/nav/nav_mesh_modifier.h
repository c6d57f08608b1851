#pragma once
// Marks the static geometry of its object (and children) with a navigation area by name.
#include <string>

#include "engine/core/behaviour.h"

namespace eng {

class Object;

class NavMeshModifier final : public Behaviour {
  ENG_TYPE(NavMeshModifier, Behaviour)

 public:
  std::string area = "Walkable";
  bool ignore_from_build = false;

  // The area index for geometry of `object`: the nearest modifier up the hierarchy, else 0.
  // -1 when that modifier leaves the object out of the bake.
  static int AreaOf(const Object& object);

  static void Reflect(TypeBuilder<NavMeshModifier>& t);
};

}  // namespace eng
