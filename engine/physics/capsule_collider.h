#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  ENG_TYPE(CapsuleCollider, Collider)

 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  // Total height, caps included.
  float height() const { return height_; }
  void set_height(float height);
  // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void set_direction(int direction);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
