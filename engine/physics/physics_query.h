#pragma once
// Bullet query callbacks that filter by layer mask and triggers (private to the library).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/scratch_list.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace eng {

struct QueryFilter {
  uint32_t layer_mask = kAllLayers;
  bool hit_triggers = false;
  const btCollisionObject* exclude = nullptr;  // a body and what follows it

  bool QuickAccept(const btCollisionObject* o) const;
  // The collider behind a hit when it passes the filter, else null.
  Collider* Accept(const btCollisionObject* o, int child_index) const;
};

bool QueryHitsTriggers(QueryTriggerInteraction q, bool global);

// Bullet's default ray test against convex shapes loses precision on large boxes (a ground
// plate of a kilometre); the GJK cast keeps it.
inline constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Exact ray against a box object: the ray's fraction of entry and the world normal there.
// False when it misses or starts inside.
bool RayBox(const btCollisionObject& o, const btVector3& from, const btVector3& to, float* fraction,
            btVector3* normal);

struct ClosestRayQuery : btCollisionWorld::RayResultCallback {
  ClosestRayQuery(const btVector3& ray_from, const btVector3& ray_to) : from(ray_from), to(ray_to) {
    m_flags = kRayFlags;
  }
  QueryFilter filter;
  btVector3 from, to;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override;
};

struct AllRayQuery : btCollisionWorld::RayResultCallback {
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  AllRayQuery(const btVector3& ray_from, const btVector3& ray_to) : from(ray_from), to(ray_to) {
    m_flags = kRayFlags;
  }
  QueryFilter filter;
  btVector3 from, to;
  ScratchList<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override;
};

}  // namespace eng
