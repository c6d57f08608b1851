#pragma once
#include "engine/physics/joint.h"

namespace eng {

// Holds two bodies (or a body and the world) rigidly together.
class FixedJoint : public Joint {
  ENG_TYPE(FixedJoint, Joint)

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frame_a,
                                           const btTransform& frame_b) const override;
};

}  // namespace eng
