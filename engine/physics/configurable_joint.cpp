/*
 * Builds a Bullet six-axis constraint from one motion mode per axis. Build passes each mode and
 * its limit through Range to get a lower and an upper bound, in radians for angles, and then sets
 * all bounds on the constraint. The settings are public fields, so writing one does nothing to a
 * live constraint until it is next built, which Apply asks for.
 */
#include "engine/physics/configurable_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/reflect.h"

namespace eng {

// The numbers must match the order of the enumerators: kLocked is 0, kLimited 1 and kFree 2.
template <>
struct EnumNames<ConfigurableJointMotion> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"Locked", 0}, {"Limited", 1}, {"Free", 2}}};
};

namespace {

float Radians(float degrees) {
  return degrees * 3.14159265f / 180.0f;
}

// Bullet reads lower > upper as a free axis.
void Range(ConfigurableJointMotion motion, float lo, float hi, float* out_lo, float* out_hi) {
  switch (motion) {
    case ConfigurableJointMotion::kLocked:
      *out_lo = *out_hi = 0;
      break;
    // Ordering the pair matters because swapped limits would read as a free axis: low 45 and high
    // -45 become -45 to 45.
    case ConfigurableJointMotion::kLimited:
      *out_lo = std::min(lo, hi);
      *out_hi = std::max(lo, hi);
      break;
    // The values carry no distance or angle; what counts is that the lower one is greater.
    case ConfigurableJointMotion::kFree:
      *out_lo = 1;
      *out_hi = -1;
      break;
  }
}

}  // namespace

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& t) {
  t.Field("x_motion", &ConfigurableJoint::x_motion);
  t.Field("y_motion", &ConfigurableJoint::y_motion);
  t.Field("z_motion", &ConfigurableJoint::z_motion);
  t.Field("angular_x_motion", &ConfigurableJoint::angular_x_motion);
  t.Field("angular_y_motion", &ConfigurableJoint::angular_y_motion);
  t.Field("angular_z_motion", &ConfigurableJoint::angular_z_motion);
  t.Field("linear_limit", &ConfigurableJoint::linear_limit);
  t.Field("low_angular_x_limit", &ConfigurableJoint::low_angular_x_limit);
  t.Field("high_angular_x_limit", &ConfigurableJoint::high_angular_x_limit);
  t.Field("angular_y_limit", &ConfigurableJoint::angular_y_limit);
  t.Field("angular_z_limit", &ConfigurableJoint::angular_z_limit);
  t.Field("secondary_axis", &ConfigurableJoint::secondary_axis_value);
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(btRigidBody& a, btRigidBody& b,
                                                            const btTransform& frame_a,
                                                            const btTransform& frame_b) const {
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frame_a, frame_b);
  const float l = std::abs(linear_limit.limit);
  btVector3 lin_lo, lin_hi, ang_lo, ang_hi;
  const ConfigurableJointMotion lin[3] = {x_motion, y_motion, z_motion};
  // One distance serves all three linear axes in both directions: a limit of 2 lets a limited axis
  // move from -2 to 2, and a limit of 0 holds it like a locked one.
  for (int i = 0; i < 3; ++i) Range(lin[i], -l, l, &lin_lo[i], &lin_hi[i]);
  // The x angle has separate low and high limits and may be lopsided; y and z below use one angle
  // on both sides, so 45 degrees gives about -0.785 to 0.785.
  Range(angular_x_motion, Radians(low_angular_x_limit.limit), Radians(high_angular_x_limit.limit),
        &ang_lo[0], &ang_hi[0]);
  const float ay = Radians(std::abs(angular_y_limit.limit));
  const float az = Radians(std::abs(angular_z_limit.limit));
  Range(angular_y_motion, -ay, ay, &ang_lo[1], &ang_hi[1]);
  Range(angular_z_motion, -az, az, &ang_lo[2], &ang_hi[2]);
  c->setLinearLowerLimit(lin_lo);
  c->setLinearUpperLimit(lin_hi);
  c->setAngularLowerLimit(ang_lo);
  c->setAngularUpperLimit(ang_hi);
  return c;
}

}  // namespace eng
