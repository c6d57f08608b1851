#pragma once
// What a query hit.
#include <string_view>

#include "engine/core/scratch_list.h"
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
  // Name of the collider's physics material (a kept copy); empty when it has none.
  std::string_view material_name;

  Transform* transform() const;
};

// The hits of one query, in a list lent for as long as the caller holds it.
using RaycastHits = ScratchList<RaycastHit>;

}  // namespace eng
