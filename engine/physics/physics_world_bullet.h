#pragma once
// The Bullet objects behind a PhysicsWorld (private to the physics library).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/physics_world.h"

namespace eng {

// User index of a collision object: what its user pointer is.
enum BulletOwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

// A trigger that follows a body: a collider's own object, kinematic.
inline bool IsFollower(const btCollisionObject& o) {
  return o.getUserIndex() == kOwnerCollider && o.isKinematicObject();
}

struct PhysicsWorld::Bullet {
  struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return world->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  // Bullet's world, except that the physics world places the triggers that follow a body and
  // keeps their broadphase boxes itself.
  struct World : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

}  // namespace eng
