/*
 * Sizes a Bullet capsule from a radius, a total height and an axis under the object's scale. The
 * setters store a value and call ShapeChanged, which reattaches a registered collider; the sizing
 * itself happens in CreateShape.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace eng {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius_);
  t.Field("height", &CapsuleCollider::height_);
  t.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::set_radius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::set_direction(int direction) {
  direction_ = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::Warn("CapsuleCollider: direction ", axis, " is not 0, 1 or 2; using 1");
    axis = 1;
  }
  const Vector3 s(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
  const float along = s[axis];
  // The cross-section stays round, so the larger of the two side scales sets the radius.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(std::abs(radius_) * across, 1e-4f);
  // Bullet's capsule height leaves out the caps. Radius 0.5, height 2, scale (1, 3, 2) on axis 1:
  // r = 1 and body = 6 - 2 = 4. A height under the diameter gives 0, a sphere.
  const float body = std::max(std::abs(height_) * along - 2 * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, body);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, body);
    default:
      return std::make_unique<btCapsuleShape>(r, body);
  }
}

}  // namespace eng
