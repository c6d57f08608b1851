/*
 * Declares a collider that stores full edge lengths, 1 by default, and creates its Bullet shape
 * for a scale given by the caller.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
  ENG_TYPE(BoxCollider, Collider)

 public:
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& size);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);

 protected:
  bool LocalBox(Vector3* half_extents) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace eng
