/*
 * Declares a stateless set of static functions: each call acts on whichever runtime is current at
 * that moment. The casts share an optional hit output, a distance limit, a layer mask and a
 * trigger mode, where kUseGlobal defers to queries_hit_triggers. Gravity, ignored pairs and the
 * trigger setting belong to the world, so they do not carry over to another one.
 */
#pragma once
// Queries and settings of the current runtime's physics world, for game code. Without a
// physics world every query finds nothing.
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  // Default limit of the casts. It reaches the world unchanged, so the code there has to accept an
  // infinite distance.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static PhysicsWorld* world();

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float max_distance = kInfinity, uint32_t layer_mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float max_distance = kInfinity,
                      uint32_t layer_mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  static RaycastHits RaycastAll(
      const Vector3& origin, const Vector3& direction, float max_distance = kInfinity,
      uint32_t layer_mask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                       uint32_t layer_mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit* hit = nullptr, float max_distance = kInfinity,
                         uint32_t layer_mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  // The default mask is kAllLayers, unlike that of the casts, so colliders on layer 2 are found
  // too.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, uint32_t layer_mask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);

  // The order of a and b does not matter and repeating a call changes nothing. The world forgets
  // the pair once either collider is removed from it.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static Vector3 gravity();
  static void set_gravity(const Vector3& g);
  static bool queries_hit_triggers();
  static void set_queries_hit_triggers(bool hit);
};

}  // namespace eng
