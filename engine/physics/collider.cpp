/*
 * Keeps a collider in step with the PhysicsWorld that holds it. Enabling hands it to the runtime's
 * world; disabling, destroying or deleting it takes it out again while world_ is set. Shape
 * changes go through a full reattach, while material changes are only reported. The queries use
 * the Bullet shape and object where they exist and the object's transform otherwise.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::Collider() = default;
Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("is_trigger", &Collider::is_trigger_);
  t.Field("center", &Collider::center_);
  t.Field("material", &Collider::material_);
}

void Collider::set_is_trigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  // Triggers have a Bullet object of their own, so switching the flag needs a reattach even though
  // the geometry is the same.
  ShapeChanged();
}

void Collider::set_center(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::set_material(const PhysicMaterial& material) {
  material_ = material;
  if (world_) world_->MaterialChanged(*this);
}

void Collider::set_dynamic_friction(float friction) {
  if (material_.dynamic_friction == friction) return;
  material_.dynamic_friction = friction;
  if (world_) world_->MaterialChanged(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ReattachCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = runtime().GetSubsystem<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

Vector3 Collider::WorldPosition() const {
  return transform().TransformPoint(center_);
}
Quaternion Collider::WorldRotation() const {
  return transform().rotation();
}

Bounds Collider::bounds() const {
  Bounds b(WorldPosition(), Vector3());
  if (!shape_) return b;
  btVector3 lo, hi;
  // A collider that is part of a body has no object of its own, so its box is worked out from the
  // transform's current pose.
  if (object_) {
    shape_->getAabb(object_->getWorldTransform(), lo, hi);
  } else {
    shape_->getAabb(ToBt(WorldPosition(), WorldRotation()), lo, hi);
  }
  b.SetMinMax(FromBt(lo), FromBt(hi));
  return b;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
  return bounds().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit* hit, float max_distance) const {
  if (!world_) return false;
  return world_->RaycastCollider(*this, ray.origin, ray.direction, hit, max_distance);
}

void Collider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const {
  Vector3 h;
  // The base LocalBox returns false, so a collider that overrides neither method adds no
  // triangles.
  if (!LocalBox(&h)) return;
  const Vector3 p = WorldPosition();
  const Quaternion q = WorldRotation();
  // Indices start after the vertices already in the list: with 8 there, face {0, 2, 3} is written
  // as 8, 10, 11.
  const int base = static_cast<int>(verts.size());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, the numbering kFaces relies on: corner 5
    // is (+x, -y, +z).
    const Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    verts.push_back(p + q * corner);
  }
  // Two triangles per face, wound clockwise seen from outside (left-handed frame).
  static constexpr int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
                                        {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                        {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const auto& f : kFaces) {
    for (int k : f) tris.push_back(base + k);
  }
}

Transform* RaycastHit::transform() const {
  return object ? &object->transform() : nullptr;
}

}  // namespace eng
