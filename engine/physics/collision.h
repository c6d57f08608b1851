#pragma once
// A contact between two colliders as a behaviour sees it: "other" is the collider it touched.
#include <vector>

#include "engine/math/vector3.h"

namespace eng {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider towards this one
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, null for a static collider
  Object* object = nullptr;        // its object
  // Velocity of the other body relative to this one, taken before the solver resolved the
  // contact; its magnitude is the closing speed at impact.
  Vector3 relative_velocity;
  Vector3 impulse;
  std::vector<ContactPoint> contacts;

  Transform* transform() const;
};

}  // namespace eng
