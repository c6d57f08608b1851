#pragma once
// What a query hit.
#include <string>

#include "engine/math/vector3.h"

namespace eng {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Object* object = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  // Name of the collider's physics material; empty when it has none.
  std::string material_name;

  Transform* transform() const;
};

}  // namespace eng
