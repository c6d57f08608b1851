/*
 * Forwards static calls to the physics world of the current runtime, looked up afresh through
 * world() each time. The Ray overload and Linecast go through the main Raycast, so they share its
 * null check. With no runtime or no physics world in it, queries return false or an empty result,
 * setters do nothing and getters fall back to defaults.
 */
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

PhysicsWorld* Physics::world() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->GetSubsystem<PhysicsWorld>() : nullptr;
}

// Without a world the && stops before the call, so *hit is left unwritten; read it only after a
// true result.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                      float max_distance, uint32_t layer_mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w && w->Raycast(origin, direction, hit, max_distance, layer_mask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float max_distance, uint32_t layer_mask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, max_distance, layer_mask, triggers);
}

RaycastHits Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                uint32_t layer_mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  if (!w) return RaycastHits();
  return w->RaycastAll(origin, direction, max_distance, layer_mask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit,
                       uint32_t layer_mask, QueryTriggerInteraction triggers) {
  // d serves as direction and, through its length, as the distance limit: from (1, 0, 0) to (4, 0,
  // 4) it is (3, 0, 4), so the limit is 5 and the search ends at `end`. It is passed on without
  // being normalized.
  const Vector3 d = end - start;
  return Raycast(start, d, hit, d.Magnitude(), layer_mask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit* hit, float max_distance, uint32_t layer_mask,
                         QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w && w->SphereCast(origin, radius, direction, hit, max_distance, layer_mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layer_mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = world();
  return w ? w->OverlapSphere(center, radius, layer_mask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* w = world()) w->IgnoreCollision(a, b, ignore);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = world()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

// False can mean that the layers collide, that one lies outside 0 to 31, or that there is no
// world.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = world();
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = world();
  // The fallback is a fresh PhysicsSettings, so a value given to set_gravity while there was no
  // world is lost and does not show here.
  return w ? w->gravity() : PhysicsSettings{}.gravity;
}

void Physics::set_gravity(const Vector3& g) {
  if (PhysicsWorld* w = world()) w->set_gravity(g);
}

bool Physics::queries_hit_triggers() {
  PhysicsWorld* w = world();
  return w ? w->queries_hit_triggers() : true;
}

void Physics::set_queries_hit_triggers(bool hit) {
  if (PhysicsWorld* w = world()) w->set_queries_hit_triggers(hit);
}

}  // namespace eng
