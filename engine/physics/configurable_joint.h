#pragma once
#include "engine/physics/joint.h"

namespace eng {

enum class ConfigurableJointMotion { kLocked, kLimited, kFree };

// Each of the six axes of the joint frame (x = `axis`, y = `secondary_axis`) locked, limited
// or free. Linear limit in metres, angular limits in degrees.
class ConfigurableJoint : public Joint {
  ENG_TYPE(ConfigurableJoint, Joint)

 public:
  ConfigurableJointMotion x_motion = ConfigurableJointMotion::kLocked;
  ConfigurableJointMotion y_motion = ConfigurableJointMotion::kLocked;
  ConfigurableJointMotion z_motion = ConfigurableJointMotion::kLocked;
  ConfigurableJointMotion angular_x_motion = ConfigurableJointMotion::kFree;
  ConfigurableJointMotion angular_y_motion = ConfigurableJointMotion::kFree;
  ConfigurableJointMotion angular_z_motion = ConfigurableJointMotion::kFree;
  SoftJointLimit linear_limit;
  SoftJointLimit low_angular_x_limit{-45, 0};
  SoftJointLimit high_angular_x_limit{45, 0};
  SoftJointLimit angular_y_limit{45, 0};
  SoftJointLimit angular_z_limit{45, 0};
  Vector3 secondary_axis_value{0, 1, 0};

  // Applies changed public settings to a live joint.
  void Apply() { Rebuild(); }

  static void Reflect(TypeBuilder<ConfigurableJoint>& t);

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frame_a,
                                           const btTransform& frame_b) const override;
  Vector3 secondary_axis() const override { return secondary_axis_value; }
};

}  // namespace eng
