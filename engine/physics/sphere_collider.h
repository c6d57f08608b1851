/*
 * A sphere collider whose radius starts at 0.5 and is changed through a setter, so that the shape
 * change is reported.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
  ENG_TYPE(SphereCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
