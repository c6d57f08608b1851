#pragma once
// Contact and trigger pair tracking of a PhysicsWorld (private to the physics library).
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"

namespace eng {

struct PhysicsWorld::PairState {
  Ref<Collider> a;  // the collider with the lower serial
  Ref<Collider> b;
  bool trigger = false;
  std::vector<ContactPoint> points;  // normals point from b towards a
  Vector3 impulse;
};

void ForgetPairs(std::map<std::pair<uint64_t, uint64_t>, PhysicsWorld::PairState>& pairs,
                 uint64_t serial);

// Vehicles: suspension, tyres and wheel spin of one body's wheels for one step.
void SimulateVehicle(PhysicsWorld& world, Rigidbody& body, float dt);

}  // namespace eng
