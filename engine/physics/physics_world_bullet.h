#pragma once
// The Bullet objects behind a PhysicsWorld (private to the physics library).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/physics_world.h"

namespace eng {

// User index of a collision object: what its user pointer is.
enum BulletOwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

struct PhysicsWorld::Bullet {
  struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return world->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

}  // namespace eng
