/*
 * Ties a body to another body or to the world through a constraint that subclasses supply in
 * Build. Enabling the joint or changing a setting queues it with the PhysicsWorld, and
 * CreateConstraint later does the work: it derives the joint frames from the current poses, keeps
 * them and builds from them. Rebuild discards the kept frames and so takes a new rest pose;
 * Refresh keeps them. A constraint whose bodies are both kinematic, or kinematic and the world, is
 * built but parked outside Bullet's world.
 */
#include "engine/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

void JointSpring::Reflect(TypeBuilder<JointSpring>& t) {
  t.Field("spring", &JointSpring::spring);
  t.Field("damper", &JointSpring::damper);
  t.Field("target_position", &JointSpring::target_position);
}

void SoftJointLimit::Reflect(TypeBuilder<SoftJointLimit>& t) {
  t.Field("limit", &SoftJointLimit::limit);
  t.Field("bounciness", &SoftJointLimit::bounciness);
}

Joint::Joint() = default;
Joint::~Joint() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
  t.Field("connected_body", &Joint::connected_body_);
  t.Field("anchor", &Joint::anchor_);
  t.Field("axis", &Joint::axis_);
  t.Field("auto_configure_connected_anchor", &Joint::auto_configure_connected_anchor_);
  t.Field("connected_anchor", &Joint::connected_anchor_);
  t.Field("break_force", &Joint::break_force_);
  t.Field("break_torque", &Joint::break_torque_);
  t.Field("enable_collision", &Joint::enable_collision_);
}

void Joint::set_connected_body(Rigidbody* body) {
  connected_body_ = body;
  Rebuild();
}
void Joint::set_anchor(const Vector3& anchor) {
  anchor_ = anchor;
  Rebuild();
}
void Joint::set_axis(const Vector3& axis) {
  axis_ = axis;
  Rebuild();
}
void Joint::set_auto_configure_connected_anchor(bool automatic) {
  auto_configure_connected_anchor_ = automatic;
  Rebuild();
}
void Joint::set_connected_anchor(const Vector3& anchor) {
  connected_anchor_ = anchor;
  Rebuild();
}
void Joint::set_break_force(float force) {
  break_force_ = force;
  Rebuild();
}
void Joint::set_enable_collision(bool enable) {
  enable_collision_ = enable;
  Rebuild();
}

void Joint::OnEnable() {
  world_ = runtime().GetSubsystem<PhysicsWorld>();
  if (world_) world_->AddJoint(*this);
}

void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
  // Cleared last, because DestroyConstraint needs world_ to take a constraint out of Bullet. Once
  // it is null, the later calls from OnDestroy and the destructor have nothing to do.
  world_ = nullptr;
}

void Joint::OnDestroy() {
  OnDisable();
}

void Joint::Rebuild() {
  has_frames_ = false;
  Refresh();
}

void Joint::Refresh() {
  if (!world_ || broken_) return;
  // The old constraint has to leave Bullet's world before constraint_ is replaced, or Bullet would
  // keep a pointer to a freed object.
  DestroyConstraint();
  world_->AddJoint(*this);  // queues creation for the next flush
}

bool Joint::UsesBody(const Rigidbody& body) const {
  return object().GetComponent<Rigidbody>() == &body || connected_body_.Get() == &body;
}

// Makes three perpendicular axes: x from axis_, y from the secondary axis with its part along x
// removed, z from their cross product. With x = (1, 0, 0) and a secondary axis of (1, 1, 0), y
// becomes (0, 1, 0) and z (0, 0, 1).
Quaternion Joint::WorldFrameRotation() const {
  const Quaternion rot = transform().rotation();
  Vector3 x = (rot * axis_).Normalized();
  if (x.SqrMagnitude() == 0) x = rot * Vector3::Right();
  Vector3 y = rot * secondary_axis();
  y = (y - x * Vector3::Dot(x, y)).Normalized();
  // The secondary axis was zero or parallel to x. World up stands in, or forward when x is itself
  // close to vertical, so the projection cannot vanish again.
  if (y.SqrMagnitude() == 0) {
    const Vector3 other = std::abs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
    y = (other - x * Vector3::Dot(x, other)).Normalized();
  }
  const Vector3 z = Vector3::Cross(x, y);
  // The constructor takes rows, so the axes end up as columns and the matrix turns joint space
  // into world space.
  const btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion q;
  m.getRotation(q);
  return FromBt(q);
}

void Joint::CreateConstraint(PhysicsWorld& world) {
  Rigidbody* own = object().GetComponent<Rigidbody>();
  if (!own || !own->bt_body() || !own->is_active_and_enabled()) {
    Log::Warn("Joint on \"", object().name(), "\" has no active Rigidbody on its object");
    return;
  }
  Rigidbody* other = connected_body_.Get();
  if (other && !other->bt_body()) return;  // waits until the connected body is live
  btRigidBody& a = *own->bt_body();
  // Bullet's shared fixed body stands for the world; its frame is therefore given in world
  // coordinates below.
  btRigidBody& b = other ? *other->bt_body() : btTypedConstraint::getFixedBody();
  if (!has_frames_) {
    // From the objects' poses, which a body moved by code or an animation since the last step
    // takes in the coming one.
    const Vector3 world_anchor = transform().TransformPoint(anchor_);
    const Quaternion world_rot = WorldFrameRotation();
    Vector3 anchor_b = world_anchor;
    if (auto_configure_connected_anchor_) {
      connected_anchor_ =
          other ? other->transform().InverseTransformPoint(world_anchor) : world_anchor;
    } else {
      anchor_b = other ? other->transform().TransformPoint(connected_anchor_) : connected_anchor_;
    }
    // Only rotation and position are undone, as Bullet bodies carry no scale. An unrotated object
    // at (5, 0, 0) with scale 2 and anchor (1, 0, 0) has its world anchor at (7, 0, 0) and a frame
    // position of (2, 0, 0).
    const Quaternion inv_a = Quaternion::Inverse(transform().rotation());
    frame_position_ = inv_a * (world_anchor - transform().position());
    frame_rotation_ = (inv_a * world_rot).Normalized();
    if (other) {
      const Quaternion inv_b = Quaternion::Inverse(other->transform().rotation());
      connected_frame_position_ = inv_b * (anchor_b - other->transform().position());
      connected_frame_rotation_ = (inv_b * world_rot).Normalized();
    } else {
      connected_frame_position_ = anchor_b;
      connected_frame_rotation_ = world_rot;
    }
    has_frames_ = true;
  }
  // A body's frame is its object's, moved to the centre of mass.
  const btTransform frame_a = ToBt(frame_position_ - own->center_of_mass(), frame_rotation_);
  const btTransform frame_b =
      other ? ToBt(connected_frame_position_ - other->center_of_mass(), connected_frame_rotation_)
            : ToBt(connected_frame_position_, connected_frame_rotation_);
  constraint_ = Build(a, b, frame_a, frame_b);
  if (!constraint_) return;
  const float dt = world.last_dt();
  const float limit = std::min(break_force_, break_torque_);
  // Bullet compares impulses, so the smaller limit is multiplied by the step time: 600 at a step
  // of 1/60 gives 10. With both limits infinite, the default, no threshold is set.
  if (std::isfinite(limit)) constraint_->setBreakingImpulseThreshold(std::max(0.0f, limit) * dt);
  parked_ = Parks();
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  if (!parked_) world.bt_world().addConstraint(constraint_.get(), !enable_collision_);
}

// Between two bodies that follow code or an animation (a living character's bones) a
// constraint does nothing: it stays out of Bullet's world, where every island of the step
// would look through it.
bool Joint::Parks() const {
  const Rigidbody* own = object().GetComponent<Rigidbody>();
  const Rigidbody* other = connected_body_.Get();
  return own && own->is_kinematic() && (!other || other->is_kinematic());
}

void Joint::BodyKinematicChanged() {
  // Rebuilds only when the change moves the joint into or out of the parked state; a joint with no
  // constraint yet gets the right state from CreateConstraint.
  if (constraint_ && parked_ != Parks()) Refresh();
}

void Joint::DestroyConstraint() {
  if (!constraint_) return;
  // A parked constraint was not added to Bullet's world, so there is nothing to remove.
  if (world_ && !parked_) world_->bt_world().removeConstraint(constraint_.get());
  parked_ = false;
  constraint_.reset();
}

void Joint::Break() {
  DestroyConstraint();
  // From here on Refresh returns early, so a later setting change cannot queue the broken joint
  // again.
  broken_ = true;
  Log::Info("Joint on \"", object().name(), "\" broke");
  runtime().Destroy(this);
}

}  // namespace eng
