/*
 * Supplies the Bullet constraint that stops all relative movement between two frames; the Joint
 * base works out those frames and adds the result to the world.
 */
#include "engine/physics/fixed_joint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace eng {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frame_a,
                                                     const btTransform& frame_b) const {
  return std::make_unique<btFixedConstraint>(a, b, frame_a, frame_b);
}

}  // namespace eng
