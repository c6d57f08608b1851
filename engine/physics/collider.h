#pragma once
// Base of every collider. A collider on or below an object with a Rigidbody becomes part of
// that body's shape; any other collider is static. Triggers report overlaps but never touch.
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/raycast_hit.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
  ENG_TYPE(Collider, Behaviour)

 public:
  Collider();
  ~Collider() override;

  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger);
  const Vector3& center() const { return center_; }
  void set_center(const Vector3& center);
  const PhysicMaterial& material() const { return material_; }
  // Friction and bounce reach Bullet's objects at once; the shape is kept.
  void set_material(const PhysicMaterial& material);
  void set_dynamic_friction(float friction);

  // The body this collider is part of; null for a static collider.
  Rigidbody* attached_rigidbody() const { return body_; }
  // World-space box around the collider (empty at the collider's position when not in a world).
  Bounds bounds() const;
  Vector3 ClosestPointOnBounds(const Vector3& position) const;
  // Casts a ray against this collider only.
  bool Raycast(const Ray& ray, RaycastHit* hit, float max_distance) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by the physics world ----
  // The Bullet shape in the collider's own frame, scale applied; null when the collider has no
  // solid shape (wheels) or its data is invalid.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // Pose of the collider's frame (object pose moved by `center`), without scale.
  Vector3 WorldPosition() const;
  Quaternion WorldRotation() const;
  btCollisionShape* bt_shape() const { return shape_.get(); }
  btCollisionObject* bt_object() const { return object_.get(); }
  uint64_t serial() const { return serial_; }
  bool registered() const { return world_ != nullptr; }
  // Appends world-space triangles of a solid collider (for navigation baking).
  virtual void AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const;

  static void Reflect(TypeBuilder<Collider>& t);

 protected:
  // Rebuilds the Bullet side after a shape property changed.
  void ShapeChanged();
  // Box of a solid shape around the collider's frame origin, in that frame (for triangles).
  virtual bool LocalBox(Vector3* half_extents) const { return false; }

  Vector3 center_;
  bool is_trigger_ = false;
  PhysicMaterial material_;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone colliders: statics and triggers
  uint64_t serial_ = 0;
  int child_index_ = -1;  // index in the body's compound shape
  // Where a standalone collider's object was last placed, as the collider gave it.
  Vector3 placed_position_;
  Quaternion placed_rotation_;
  // The event kinds (kCallTriggerEvents, kCallCollisionEvents) that behaviours on the object
  // (or the body's object) handle, cached until a component comes or goes or the body changes.
  mutable uint64_t listeners_stamp_ = kNoStamp;
  mutable uint32_t listeners_ = 0;
  static constexpr uint64_t kNoStamp = ~uint64_t{0};

 public:
  uint32_t EventListeners() const;
  bool HasEventListener(uint32_t kinds) const { return (EventListeners() & kinds) != 0; }
};

}  // namespace eng
