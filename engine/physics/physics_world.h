#pragma once
// The physics service: a Bullet world stepped at the fixed step, transforms synced in before
// and written back after each step, contact and trigger events, queries by layer mask, the
// collision matrix and the wheel colliders.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace eng {

class Collider;
class Joint;
class Rigidbody;
class Runtime;
class WheelCollider;

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
  int solver_iterations = 10;
  // Bullet's sleep thresholds (m/s, rad/s) for bodies at rest for two seconds.
  float sleep_linear = 0.1f;
  float sleep_angular = 0.1f;
  bool queries_hit_triggers = true;
};

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Attach(Runtime& runtime) override { runtime_ = &runtime; }
  void FixedStep(float dt) override { Step(dt); }
  void Step(float dt);

  const PhysicsSettings& settings() const { return settings_; }
  Vector3 gravity() const { return settings_.gravity; }
  void set_gravity(const Vector3& g);
  bool queries_hit_triggers() const { return settings_.queries_hit_triggers; }
  void set_queries_hit_triggers(bool hit) { settings_.queries_hit_triggers = hit; }
  float last_dt() const { return last_dt_; }

  // Collision matrix over layers 0..31; out-of-range layers are ignored with a log line.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Queries. A mask has bit (1 << layer) for each layer it sees.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance,
               uint32_t layer_mask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  // Every hit along the ray, nearest first.
  RaycastHits RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                         uint32_t layer_mask,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                  float max_distance, uint32_t layer_mask,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, uint32_t layer_mask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::kUseGlobal);
  // A ray against one collider.
  bool RaycastCollider(const Collider& collider, const Vector3& origin, const Vector3& direction,
                       RaycastHit* hit, float max_distance);

  // World-space triangles of the static solid colliders on the mask's layers (boxes, meshes,
  // height fields), for navigation baking. Appends to the arrays.
  void CollectStaticGeometry(std::vector<Vector3>& verts, std::vector<int>& tris,
                             uint32_t layer_mask) const;

  // Brings pending shape rebuilds and joint creation up to date (done before steps and queries).
  void Flush();

  // ---- used by the components ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  // Remakes the joints of a body whose centre of mass moved.
  void RefreshJoints(const Rigidbody& b);
  // Puts the joints of a body that turned kinematic or dynamic in or out of Bullet's world.
  void KinematicChanged(const Rigidbody& b);
  // Rebuilds a collider's Bullet side after one of its properties changed.
  void ReattachCollider(Collider& c);
  // Hands a collider's friction and bounce to the Bullet object that carries it.
  void MaterialChanged(const Collider& c);
  void MarkBodyDirty(Rigidbody& b);
  // Re-evaluates the broadphase pairs of one collision object (filter changes).
  void RefreshPairs(btCollisionObject* object);
  void AddToWorld(Rigidbody& b);
  void RemoveFromWorld(Rigidbody& b);
  btDiscreteDynamicsWorld& bt_world() const;
  Runtime* runtime() const { return runtime_; }
  // Pair filter: the collision matrix, ignored pairs and static-vs-static.
  bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  // The collider behind a Bullet hit (child index for compound bodies).
  static Collider* ColliderOf(const btCollisionObject* object, int child_index);
  // Layer mask that a collider on `layer` collides with.
  uint32_t CollisionMask(int layer) const;

  // Internal state, defined in the library's private headers.
  struct Bullet;
  struct PairState;
  struct Contacts;
  using PairKey = std::pair<uint64_t, uint64_t>;

 private:
  void AttachCollider(Collider& c);
  void DetachCollider(Collider& c);
  Rigidbody* FindBody(const Collider& c) const;
  void SyncTransformsIn();
  void SavePreStepVelocities();
  void StepVehicles(float dt);
  void WriteTransformsOut();
  void UpdateFollowers();
  void PlaceStandalone(Collider& c, bool resting);
  void FitFollowerBox(btCollisionObject& o);
  void CheckBrokenJoints();
  void ProcessContacts();
  void GroupTouches();
  void DeliverEvents();
  bool RebuildDirtyBodies();
  void CreatePendingJoints();
  void IndexIgnoredObjects() const;
  bool IgnoredObjects(const btCollisionObject* a, const btCollisionObject* b) const;

  PhysicsSettings settings_;
  Runtime* runtime_ = nullptr;
  std::unique_ptr<Bullet> bt_;
  std::array<uint32_t, 32> layer_masks_;
  std::vector<std::pair<Collider*, Collider*>> ignored_pairs_;
  // The ignored pairs' Bullet objects, ordered within each pair, hashed (IgnoredObjects).
  mutable std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>>
      ignored_objects_;
  mutable bool ignored_objects_dirty_ = true;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;  // every registered collider
  // Colliders of their own (no body) on objects that were not static when they came: the ones
  // the world places each step, in the order they were registered in.
  std::vector<Collider*> movable_;
  std::vector<Joint*> joints_;
  std::vector<Rigidbody*> write_order_;  // parents before children
  bool write_order_dirty_ = true;
  std::vector<Rigidbody*> dirty_bodies_;
  bool joints_pending_ = false;
  uint64_t next_serial_ = 1;
  float last_dt_ = 0.02f;
  std::unique_ptr<Contacts> contacts_;
};

}  // namespace eng
