#pragma once
// Contact and trigger pair tracking of a PhysicsWorld (private to the physics library). The
// lists keep their memory from step to step: a steady stream of contacts allocates nothing.
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"

namespace eng {

struct PhysicsWorld::PairState {
  PairKey key;
  Ref<Collider> a;  // the collider with the lower serial
  Ref<Collider> b;
  bool trigger = false;
  std::vector<ContactPoint> points;  // normals point from b towards a
  Vector3 impulse;
};

struct PhysicsWorld::Contacts {
  enum class Kind { kEnter, kStay, kExit };
  // One touching point of this step, before the points are grouped by pair.
  struct Touch {
    PairKey key;
    size_t order = 0;  // keeps Bullet's order of a pair's points through the sort
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    ContactPoint point;
    float impulse = 0;
  };
  struct Event {
    Kind kind;
    const PairState* pair;
  };

  std::vector<Touch> touches;
  // Sorted by key; only the first `*_count` entries are in use, the rest keep their memory.
  std::vector<PairState> previous;
  size_t previous_count = 0;
  std::vector<PairState> current;
  size_t current_count = 0;
  std::vector<Event> events;
  Collision collision;  // what one receiver is handed
  bool delivering = false;
  std::vector<uint64_t> forget_after;  // colliders removed while events were delivered

  // Drops the pairs of a collider that left the world: no exit is reported for them.
  void Forget(uint64_t serial);
};

// Whether a pair of Bullet objects is a trigger pair: its contacts make trigger events only.
bool IsTriggerPair(const btCollisionObject* a, const btCollisionObject* b);
// Whether a behaviour of a collision object's colliders handles events of `kinds`.
bool MayListen(const btCollisionObject* o, uint32_t kinds);
// Drops what MayListen keeps on a body's object once its colliders change.
void ForgetListeners(btCollisionObject& o);

// Vehicles: suspension, tyres and wheel spin of one body's wheels for one step.
void SimulateVehicle(PhysicsWorld& world, Rigidbody& body, float dt);

}  // namespace eng
