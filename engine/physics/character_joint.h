#pragma once
#include "engine/physics/joint.h"

namespace eng {

// A ball joint with a twist range about `axis` and a swing cone about `swing_axis` and the
// third axis (ragdoll limbs). Limits in degrees.
class CharacterJoint : public Joint {
  ENG_TYPE(CharacterJoint, Joint)

 public:
  const Vector3& swing_axis() const { return swing_axis_; }
  void set_swing_axis(const Vector3& axis);
  const SoftJointLimit& low_twist_limit() const { return low_twist_limit_; }
  const SoftJointLimit& high_twist_limit() const { return high_twist_limit_; }
  const SoftJointLimit& swing1_limit() const { return swing1_limit_; }
  const SoftJointLimit& swing2_limit() const { return swing2_limit_; }
  void SetLimits(float low_twist, float high_twist, float swing1, float swing2);

  static void Reflect(TypeBuilder<CharacterJoint>& t);

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frame_a,
                                           const btTransform& frame_b) const override;
  Vector3 secondary_axis() const override { return swing_axis_; }

 private:
  Vector3 swing_axis_{0, 1, 0};
  SoftJointLimit low_twist_limit_{-20, 0};
  SoftJointLimit high_twist_limit_{70, 0};
  SoftJointLimit swing1_limit_{40, 0};
  SoftJointLimit swing2_limit_{40, 0};
};

}  // namespace eng
