/*
 * Answers ray, sweep and overlap questions against the Bullet world and gathers triangles of
 * bodiless colliders. A world query checks its input, calls Flush so that pending rebuilds are
 * seen, then hands Bullet a callback object that carries the filter and collects results.
 * Filtering has two stages: QuickAccept judges the whole Bullet object before any geometry is
 * tested, and Accept later finds the collider that was hit and checks its layer. Rays test plain
 * boxes directly in needsCollision, while other shapes come back through addSingleResult.
 * Distances travel as fractions of the ray and become lengths only when a RaycastHit is filled.
 */
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/interned_name.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_bullet.h"
#include "engine/physics/rigidbody.h"

namespace eng {

// ---- filter and callbacks ----

bool QueryFilter::QuickAccept(const btCollisionObject* o) const {
  if (!o || (exclude && (o == exclude))) return false;
  // A collider with an object of its own can still belong to the excluded body, as a trigger that
  // follows it does. Comparing object pointers alone would let the query hit part of what it was
  // told to skip.
  if (exclude && o->getUserIndex() == kOwnerCollider) {
    const Rigidbody* rb = static_cast<const Collider*>(o->getUserPointer())->attached_rigidbody();
    if (rb && rb->bt_body() == exclude) return false;
  }
  if (!hit_triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
    return false;
  }
  return true;
}

// The layer is tested here and not in QuickAccept because one body object can carry several
// colliders, and child_index decides which one was hit. With layer 8, only a mask containing 0x100
// passes. The range check comes before the shift, since shifting a 32-bit value by 32 or more, or
// by a negative count, is undefined.
Collider* QueryFilter::Accept(const btCollisionObject* o, int child_index) const {
  if (!QuickAccept(o)) return nullptr;
  Collider* c = PhysicsWorld::ColliderOf(o, child_index);
  if (!c || (c->is_trigger() && !hit_triggers)) return nullptr;
  const int layer = c->object().layer();
  if (layer < 0 || layer > 31 || !(layer_mask & (1u << layer))) return nullptr;
  return c;
}

namespace {
// For a compound, Bullet passes the index of a simple child shape in m_triangleIndex. A shape that
// is not made of parts comes without info and counts as child 0.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : 0;
}
}  // namespace

// Slab test in the box's own space: the ray is inside the box while it is between both planes on
// all three axes, so the latest entry and the earliest exit bound the hit. For a box of half size
// 1 at the origin and a ray from x = -5 to x = 5, the x slab gives t0 = 0.4 and t1 = 0.6, so the
// fraction is 0.4 and the normal is -x. The outputs are written only on a hit.
bool RayBox(const btCollisionObject& o, const btVector3& from, const btVector3& to, float* fraction,
            btVector3* normal) {
  const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btTransform& t = o.getWorldTransform();
  // The basis is a pure rotation, so its transpose is its inverse.
  const btMatrix3x3 inv = t.getBasis().transpose();
  const btVector3 origin = inv * (from - t.getOrigin());
  const btVector3 dir = inv * (to - from);
  float enter = -1e30f, exit = 1e30f;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, and dividing by its near-zero
    // component would give useless numbers. It misses if it starts outside the slab; otherwise
    // this axis sets no limit.
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < -half[i] || origin[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - origin[i]) / dir[i];
    float t1 = (half[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
  }
  // The axis is still -1 for a ray of no length. A negative entry means that the ray starts inside
  // the box or past it, and both count as a miss: from the centre of a box of half size 1 along a
  // 10 unit ray, enter is -0.1.
  if (axis < 0 || enter > exit || enter < 0 || enter > 1) return false;
  btVector3 n(0, 0, 0);
  // The face entered looks back against the ray, so the normal's sign is opposite to the direction
  // on that axis.
  n[axis] = dir[axis] > 0 ? -1.0f : 1.0f;
  *fraction = enter;
  *normal = t.getBasis() * n;
  return true;
}

namespace {
bool IsBox(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}
}  // namespace

// Boxes are answered here, exactly, and skipped by Bullet's narrow phase. The callback is not
// const to its owner, who reads the results after the query.
bool ClosestRayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!filter.QuickAccept(o)) return false;
  if (!IsBox(o)) return true;
  float f;
  btVector3 n;
  // Accept runs only for a box that would become the nearest hit, which spares the collider lookup
  // for the others.
  if (RayBox(*o, from, to, &f, &n) && f < m_closestHitFraction) {
    if (Collider* c = filter.Accept(o, 0)) {
      auto* self = const_cast<ClosestRayQuery*>(this);
      // Lowering the fraction here also shortens the ray for the shapes that Bullet tests
      // afterwards, so boxes and other shapes compete for one nearest hit.
      self->m_closestHitFraction = f;
      self->m_collisionObject = o;
      self->collider = c;
      self->normal = n;
    }
  }
  return false;
}

btScalar ClosestRayQuery::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                          bool normal_in_world) {
  Collider* c = filter.Accept(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
  // Bullet takes the returned fraction as its new search limit. A refused hit returns the old
  // limit, so a collider on a masked-out layer does not hide what lies behind it.
  if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  collider = c;
  normal = normal_in_world
               ? r.m_hitNormalLocal
               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return r.m_hitFraction;
}

// Same box shortcut as in ClosestRayQuery, but m_closestHitFraction is left alone: lowering it
// would make Bullet drop the hits farther along the ray.
bool AllRayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!filter.QuickAccept(o)) return false;
  if (!IsBox(o)) return true;
  float f;
  btVector3 n;
  if (RayBox(*o, from, to, &f, &n)) {
    if (Collider* c = filter.Accept(o, 0)) {
      auto* self = const_cast<AllRayQuery*>(this);
      self->hits.list().push_back({c, f, n});
      self->m_collisionObject = o;
    }
  }
  return false;
}

btScalar AllRayQuery::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) {
  Collider* c = filter.Accept(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
  if (!c) return m_closestHitFraction;
  const btVector3 n =
      normal_in_world ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  hits.list().push_back({c, r.m_hitFraction, n});
  m_collisionObject = r.m_collisionObject;
  // The unchanged limit keeps the whole ray open. Hits are not merged by collider, so a shape
  // reported twice is listed twice.
  return m_closestHitFraction;
}

namespace {

// Keeps the nearest hit of a moving convex shape. Boxes have no shortcut here and go through
// Bullet's own sweep like other shapes.
struct ClosestSweepQuery : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.QuickAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    Collider* c = filter.Accept(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

// Collects the colliders that touch the probe. A set is used because Bullet reports contact
// points, and one collider can produce several.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* self = nullptr;
  std::set<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.QuickAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // A positive distance is a gap: Bullet also reports points that are near but not touching.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of the contact, so the other object and its child index must
    // be taken from the same side.
    const bool first_is_self = w0->getCollisionObject() == self;
    const btCollisionObject* other =
        first_is_self ? w1->getCollisionObject() : w0->getCollisionObject();
    if (Collider* c = filter.Accept(other, first_is_self ? i1 : i0)) found.insert(c);
    return 0;
  }
};

// The comparisons are negated so that NaN fails them too. A direction of (0, 0, 5) gives the unit
// (0, 0, 1); on failure the output is not written.
bool ValidDirection(const Vector3& direction, float max_distance, btVector3* unit) {
  const float len = direction.Magnitude();
  if (!(len > 1e-6f) || !std::isfinite(len) || !(max_distance > 0)) return false;
  *unit = ToBt(direction / len);
  return true;
}

// Keeps rays finite: Bullet works in floats.
constexpr float kMaxQueryDistance = 1e6f;

// Nearest first, equal fractions in the order found; in place (a ray's hits are few).
void SortByFraction(std::vector<AllRayQuery::Hit>& hits) {
  for (size_t i = 1; i < hits.size(); ++i) {
    // The strict comparison is what keeps equal fractions in the order found. Fractions 0.6, 0.2,
    // 0.4 become 0.2, 0.6, 0.4 and then 0.2, 0.4, 0.6.
    for (size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j) {
      std::swap(hits[j], hits[j - 1]);
    }
  }
}

void FillHit(RaycastHit* hit, Collider* c, const btVector3& point, const btVector3& normal,
             float distance) {
  // A caller that only wants a yes or no passes null.
  if (!hit) return;
  hit->collider = c;
  hit->rigidbody = c->attached_rigidbody();
  hit->object = &c->object();
  hit->point = FromBt(point);
  hit->normal = FromBt(normal.normalized());
  hit->distance = distance;
  hit->material_name = InternedName(c->material().name);
}

}  // namespace

// An explicit kCollide overrides the world's setting, kUseGlobal follows it, and other values
// leave triggers out.
bool QueryHitsTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::kCollide ||
         (q == QueryTriggerInteraction::kUseGlobal && global);
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float max_distance, uint32_t layer_mask,
                           QueryTriggerInteraction triggers) {
  btVector3 dir;
  // Clamping comes first, so an infinite distance becomes a usable one, while NaN passes through
  // and is refused by ValidDirection.
  max_distance = std::min(max_distance, kMaxQueryDistance);
  if (!ValidDirection(direction, max_distance, &dir)) return false;
  Flush();
  const btVector3 from = ToBt(origin), to = from + dir * max_distance;
  ClosestRayQuery q(from, to);
  q.filter.layer_mask = layer_mask;
  q.filter.hit_triggers = QueryHitsTriggers(triggers, settings_.queries_hit_triggers);
  bt_->world.rayTest(from, to, q);
  if (!q.collider) return false;
  // The direction has unit length, so the fraction scales straight to a distance: 0.25 of a 40
  // unit ray is 10.
  FillHit(hit, q.collider, from.lerp(to, q.m_closestHitFraction), q.normal,
          q.m_closestHitFraction * max_distance);
  return true;
}

RaycastHits PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float max_distance, uint32_t layer_mask,
                                     QueryTriggerInteraction triggers) {
  RaycastHits out;
  btVector3 dir;
  max_distance = std::min(max_distance, kMaxQueryDistance);
  if (!ValidDirection(direction, max_distance, &dir)) return out;
  Flush();
  const btVector3 from = ToBt(origin), to = from + dir * max_distance;
  AllRayQuery q(from, to);
  q.filter.layer_mask = layer_mask;
  q.filter.hit_triggers = QueryHitsTriggers(triggers, settings_.queries_hit_triggers);
  bt_->world.rayTest(from, to, q);
  // Bullet reports objects in the order its broadphase visits them, not by distance.
  SortByFraction(q.hits.list());
  out.list().resize(q.hits.size());
  for (size_t i = 0; i < q.hits.size(); ++i) {
    const auto& h = q.hits[i];
    FillHit(&out[i], h.collider, from.lerp(to, h.fraction), h.normal, h.fraction * max_distance);
  }
  return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float max_distance, uint32_t layer_mask,
                              QueryTriggerInteraction triggers) {
  btVector3 dir;
  max_distance = std::min(max_distance, kMaxQueryDistance);
  if (!ValidDirection(direction, max_distance, &dir) || !(radius > 0)) return false;
  Flush();
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin) + dir * max_distance);
  ClosestSweepQuery q;
  q.filter.layer_mask = layer_mask;
  q.filter.hit_triggers = QueryHitsTriggers(triggers, settings_.queries_hit_triggers);
  bt_->world.convexSweepTest(&sphere, from, to, q);
  if (!q.collider) return false;
  // The distance is how far the sphere's centre travels, not how far away the contact point is. A
  // sphere of radius 0.5 sent straight at a wall 5 units away reports 4.5.
  FillHit(hit, q.collider, q.point, q.normal, q.m_closestHitFraction * max_distance);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   uint32_t layer_mask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!(radius > 0) || !std::isfinite(radius)) return out;
  Flush();
  btSphereShape sphere(radius);
  // The probe is not added to the world; it only lends its shape and transform to the contact
  // test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapQuery q;
  q.self = &probe;
  q.filter.layer_mask = layer_mask;
  q.filter.hit_triggers = QueryHitsTriggers(triggers, settings_.queries_hit_triggers);
  bt_->world.contactTest(&probe, q);
  out.assign(q.found.begin(), q.found.end());
  // The set is ordered by address, which can differ from run to run; serials give a repeatable
  // order.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  return out;
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vector3& origin,
                                   const Vector3& direction, RaycastHit* hit, float max_distance) {
  btVector3 dir;
  max_distance = std::min(max_distance, kMaxQueryDistance);
  if (!ValidDirection(direction, max_distance, &dir) || !collider.bt_shape()) return false;
  Flush();
  const btVector3 from = ToBt(origin), to = from + dir * max_distance;
  btCollisionObject* owner = collider.bt_object();
  btCollisionObject probe;
  // A collider without a Bullet object of its own is wrapped in a temporary one, tagged like a
  // registered collider so that the filter can find its way back to it.
  if (!owner) {
    probe.setCollisionShape(collider.bt_shape());
    probe.setUserPointer(const_cast<Collider*>(&collider));
    probe.setUserIndex(kOwnerCollider);
    owner = &probe;
  }
  ClosestRayQuery q(from, to);
  q.filter.hit_triggers = true;
  // This call tests a single shape without the broadphase, so needsCollision is not asked and even
  // boxes are answered by Bullet through addSingleResult. The transform comes from the collider
  // itself, not from the owner object.
  btCollisionWorld::rayTestSingle(
      btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
      owner, collider.bt_shape(), ToBt(collider.WorldPosition(), collider.WorldRotation()), q);
  if (!q.collider) return false;
  FillHit(hit, const_cast<Collider*>(&collider), from.lerp(to, q.m_closestHitFraction), q.normal,
          q.m_closestHitFraction * max_distance);
  return true;
}

void PhysicsWorld::CollectStaticGeometry(std::vector<Vector3>& verts, std::vector<int>& tris,
                                         uint32_t layer_mask) const {
  for (const Collider* c : colliders_) {
    // Static here means having a Bullet object but no rigidbody. Triggers are left out because
    // they do not block movement.
    if (!c->bt_object() || c->attached_rigidbody() || c->is_trigger()) continue;
    const int layer = c->object().layer();
    if (layer < 0 || layer > 31 || !(layer_mask & (1u << layer))) continue;
    c->AppendTriangles(verts, tris);
  }
}

}  // namespace eng
