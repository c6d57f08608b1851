#include "engine/physics/character_joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"

namespace eng {

namespace {
float Radians(float degrees) {
  return degrees * 3.14159265f / 180.0f;
}
}  // namespace

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
  t.Field("swing_axis", &CharacterJoint::swing_axis_);
  t.Field("low_twist_limit", &CharacterJoint::low_twist_limit_);
  t.Field("high_twist_limit", &CharacterJoint::high_twist_limit_);
  t.Field("swing1_limit", &CharacterJoint::swing1_limit_);
  t.Field("swing2_limit", &CharacterJoint::swing2_limit_);
}

void CharacterJoint::set_swing_axis(const Vector3& axis) {
  swing_axis_ = axis;
  Rebuild();
}

void CharacterJoint::SetLimits(float low_twist, float high_twist, float swing1, float swing2) {
  low_twist_limit_.limit = low_twist;
  high_twist_limit_.limit = high_twist;
  swing1_limit_.limit = swing1;
  swing2_limit_.limit = swing2;
  Rebuild();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& a, btRigidBody& b,
                                                         const btTransform& frame_a,
                                                         const btTransform& frame_b) const {
  auto c = std::make_unique<btConeTwistConstraint>(a, b, frame_a, frame_b);
  // Bullet's twist range is symmetric: the wider side of the two limits is kept.
  const float twist = std::max(std::abs(low_twist_limit_.limit), std::abs(high_twist_limit_.limit));
  auto clamp_angle = [](float deg) { return std::clamp(Radians(std::abs(deg)), 0.01f, 3.1f); };
  // Bullet's first swing span is about the frame's z axis, the second about its y axis.
  c->setLimit(clamp_angle(swing2_limit_.limit), clamp_angle(swing1_limit_.limit),
              clamp_angle(twist));
  return c;
}

}  // namespace eng
