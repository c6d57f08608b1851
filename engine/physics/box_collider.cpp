/*
 * Turns a box's full size and a scale into the half extents Bullet expects, ignoring the signs of
 * both.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/bullet_util.h"

namespace eng {

namespace {
Vector3 Abs(const Vector3& v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size_);
}

void BoxCollider::set_size(const Vector3& size) {
  size_ = Abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  // Size 2 with scale -3 gives a half extent of 3.
  const Vector3 half = Vector3::Scale(Abs(size_), Abs(scale)) * 0.5f;
  // The lower bound keeps a flat box, with a size or scale of 0, from having zero thickness.
  return std::make_unique<btBoxShape>(ToBt(Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f))));
}

bool BoxCollider::LocalBox(Vector3* half_extents) const {
  *half_extents = Vector3::Scale(Abs(size_), Abs(transform().lossy_scale())) * 0.5f;
  return true;
}

}  // namespace eng
