/*
 * Turns a radius and an object's scale into a Bullet sphere, reporting radius edits through
 * ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/reflect.h"

namespace eng {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::set_radius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  // A sphere cannot stretch per axis, so the largest scale wins: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * s, 1e-4f));
}

}  // namespace eng
