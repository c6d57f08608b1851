/*
 * Keeps a Bullet body in step with the component's settings, colliders and object pose. Most
 * setters store their value first and then call an Apply method, which returns early while there
 * is no Bullet body; ApplyAll pushes the whole set later, as RebuildShape does after making a new
 * shape. Bullet places a body by its centre of mass, so SetBodyPose adds the rotated com_ and
 * position() takes it off again. Forces and velocities go straight to the body, are ignored while
 * it is kinematic, and wake it through Activate.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_list.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

// Compares squared length, so the limit is a length of 1e-6.
bool NearZero(const Vector3& v) {
  return v.SqrMagnitude() < 1e-12f;
}
// q and -q are the same rotation, hence the absolute value; w is the cosine of half the angle, so
// this accepts turns of up to about a thousandth of a radian.
bool NearIdentity(const Quaternion& q) {
  return std::abs(q.w) > 1.0f - 1e-7f;
}

// Bullet damps by (1 - d)^dt; this matches a drag coefficient c decaying as exp(-c t).
float DampingOf(float drag) {
  // A drag of 1 gives 1 - e^-1 = 0.632, so after one second 0.368 of the speed is left.
  return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f;
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

// Binds the members directly, not the setters, so a value written this way reaches Bullet at the
// next Apply call.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_);
  t.Field("drag", &Rigidbody::drag_);
  t.Field("angular_drag", &Rigidbody::angular_drag_);
  t.Field("use_gravity", &Rigidbody::use_gravity_);
  t.Field("is_kinematic", &Rigidbody::is_kinematic_);
  t.Field("constraints", &Rigidbody::constraints_);
  t.Field("collision_detection_mode", &Rigidbody::collision_detection_mode_);
  t.Field("interpolation", &Rigidbody::interpolation_);
  t.Field("max_angular_velocity", &Rigidbody::max_angular_velocity_);
  t.Field("max_depenetration_velocity", &Rigidbody::max_depenetration_velocity_);
  t.Field("sleep_threshold", &Rigidbody::sleep_threshold_);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = runtime().GetSubsystem<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

// By the index the shape was built with: colliders added since then are not in the shape yet.
Collider* Rigidbody::ColliderAt(int child_index) const {
  // A lone collider's shape used directly has no children, so whatever index comes in means the
  // first collider.
  if (shape_in_use_ != compound_.get()) child_index = 0;
  for (Collider* c : colliders_) {
    if (c->child_index_ == child_index) return c;
  }
  return nullptr;
}

bool Rigidbody::ShapeMatchesColliders() const {
  return !shape_dirty_ && compound_ &&
         static_cast<size_t>(compound_->getNumChildShapes()) == colliders_.size();
}

// ---- properties ----

void Rigidbody::set_mass(float mass) {
  // The negated test also rejects NaN, which fails every comparison; infinity is caught by
  // isfinite.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warn("Rigidbody: mass ", mass, " ignored (must be positive)");
    return;
  }
  mass_ = mass;
  ApplyMassProps();
}

void Rigidbody::set_drag(float drag) {
  // With 0 as the first argument, std::max returns 0 for NaN as well as for negative drag.
  drag_ = std::max(0.0f, drag);
  ApplyDamping();
}

void Rigidbody::set_angular_drag(float drag) {
  angular_drag_ = std::max(0.0f, drag);
  ApplyDamping();
}

void Rigidbody::set_use_gravity(bool use) {
  use_gravity_ = use;
  ApplyGravityFlag();
}

void Rigidbody::set_is_kinematic(bool kinematic) {
  if (is_kinematic_ == kinematic) return;
  is_kinematic_ = kinematic;
  if (!body_) return;
  const bool in_world = body_->isInWorld();
  // Bullet files a body by its static and kinematic state when it is added, so the body leaves the
  // world while its flags and mass change and goes back in afterwards.
  if (in_world) world_->RemoveFromWorld(*this);
  ApplyAll();
  if (!is_kinematic_) Activate();  // a kinematic body may have slept
  if (in_world) world_->AddToWorld(*this);
  world_->KinematicChanged(*this);
}

void Rigidbody::set_constraints(uint32_t constraints) {
  constraints_ = constraints;
  // Position freezes live in the linear factor and rotation freezes in the inverse inertia, so
  // both are reapplied. ApplyMassProps derives the inertia afresh, which gives a released axis its
  // response back.
  ApplyConstraints();
  ApplyMassProps();
}

void Rigidbody::set_collision_detection_mode(CollisionDetectionMode mode) {
  collision_detection_mode_ = mode;
  ApplyCcd();
}

void Rigidbody::set_sleep_threshold(float threshold) {
  sleep_threshold_ = std::max(0.0f, threshold);
  ApplySleeping();
}

Vector3 Rigidbody::velocity() const {
  return body_ ? FromBt(body_->getLinearVelocity()) : Vector3();
}

void Rigidbody::set_velocity(const Vector3& v) {
  if (!body_ || is_kinematic_) return;
  // The linear factor is 0 on frozen axes: with Y frozen, (3, 4, 0) becomes (3, 0, 0).
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  Activate();
}

Vector3 Rigidbody::angular_velocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : Vector3();
}

void Rigidbody::set_angular_velocity(const Vector3& w) {
  if (!body_ || is_kinematic_) return;
  body_->setAngularVelocity(ToBt(w));
  ProjectLockedRotation();
  Activate();
}

Vector3 Rigidbody::world_center_of_mass() const {
  if (body_) return FromBt(body_->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * com_;
}

Vector3 Rigidbody::inertia_tensor() const {
  // Holds the value from the last ApplyMassProps on a dynamic body, (1, 1, 1) before that. Frozen
  // axes are not zeroed here, only in Bullet's inverse inertia.
  return local_inertia_;
}

// ---- Bullet state ----

void Rigidbody::ApplyAll() {
  if (!body_) return;
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (is_kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  ApplyMassProps();
  ApplyDamping();
  ApplyGravityFlag();
  ApplyConstraints();
  ApplyCcd();
  ApplySleeping();
  if (is_kinematic_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void Rigidbody::ApplyMassProps() {
  if (!body_) return;
  if (is_kinematic_) {
    // Zero mass means zero inverse mass to Bullet, so contacts and forces cannot move the body.
    // local_inertia_ keeps its last dynamic value.
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->updateInertiaTensor();
    return;
  }
  btVector3 inertia(0, 0, 0);
  shape_in_use_->calculateLocalInertia(mass_, inertia);
  // One zero, negative or NaN axis replaces all three. Bullet turns a zero inertia into a zero
  // inverse, which would stop rotation on that axis. For mass 5 the fallback is 2 per axis.
  if (!(inertia.x() > 0) || !(inertia.y() > 0) || !(inertia.z() > 0)) {
    inertia = btVector3(mass_, mass_, mass_) * 0.4f;  // a solid unit-radius sphere
  }
  local_inertia_ = FromBt(inertia);
  // Recomputes the inverse inertia, so it has to run before the frozen axes are cleared below.
  // Bullet also rescales the gravity force to the new mass here.
  body_->setMassProps(mass_, inertia);
  // Rotation freezes are about the body's own axes: no inertia response there.
  btVector3 inv = body_->getInvInertiaDiagLocal();
  if (constraints_ & kFreezeRotationX) inv.setX(0);
  if (constraints_ & kFreezeRotationY) inv.setY(0);
  if (constraints_ & kFreezeRotationZ) inv.setZ(0);
  body_->setInvInertiaDiagLocal(inv);
  int flags = body_->getFlags();
  // One frozen axis is enough to turn the gyroscopic term off, since it couples the axes and could
  // feed spin into the frozen one.
  if (constraints_ & kFreezeRotation) {
    flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  } else {
    flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  }
  body_->setFlags(flags);
  // The world-space inertia is derived from the local diagonal and the orientation; changing the
  // diagonal alone does not refresh it.
  body_->updateInertiaTensor();
  ProjectLockedRotation();
}

void Rigidbody::ApplyDamping() {
  if (body_) body_->setDamping(DampingOf(drag_), DampingOf(angular_drag_));
}

void Rigidbody::ApplyGravityFlag() {
  if (!body_) return;
  int flags = body_->getFlags();
  if (use_gravity_) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(flags);
    body_->setGravity(world_ ? ToBt(world_->gravity()) : btVector3(0, -9.81f, 0));
  } else {
    // The flag is needed besides the zero gravity: Bullet otherwise overwrites a body's gravity
    // when the body is added or the world's gravity changes.
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::ApplyConstraints() {
  if (!body_) return;
  body_->setLinearFactor(btVector3((constraints_ & kFreezePositionX) ? 0 : 1,
                                   (constraints_ & kFreezePositionY) ? 0 : 1,
                                   (constraints_ & kFreezePositionZ) ? 0 : 1));
  // The factor limits later impulses but leaves the present velocity alone, so motion along a
  // newly frozen axis is removed here.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
}

// Removes spin about frozen body axes: into the body's frame by the transposed basis (the inverse
// of a rotation), zero, and back. A body turned 90 degrees about Y has its X axis along world Z,
// so with X frozen a world spin of (0, 1, 2) becomes (0, 1, 0).
void Rigidbody::ProjectLockedRotation() {
  if (!body_ || !(constraints_ & kFreezeRotation)) return;
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  btVector3 local = basis.transpose() * body_->getAngularVelocity();
  if (constraints_ & kFreezeRotationX) local.setX(0);
  if (constraints_ & kFreezeRotationY) local.setY(0);
  if (constraints_ & kFreezeRotationZ) local.setZ(0);
  body_->setAngularVelocity(basis * local);
}

void Rigidbody::ApplyCcd() {
  if (!body_) return;
  if (collision_detection_mode_ == CollisionDetectionMode::kDiscrete) {
    // A zero motion threshold switches Bullet's continuous detection off.
    body_->setCcdMotionThreshold(0);
    body_->setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 lo, hi;
  shape_in_use_->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  // Bounds of 1 x 2 x 4 give a smallest half extent of 0.5, so a threshold of 0.25 and a swept
  // radius of 0.4. The floor keeps a flat shape from yielding 0, which would disable the sweep.
  // The values depend on the shape and must be redone when it changes.
  const float smallest = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
  body_->setCcdMotionThreshold(smallest * 0.5f);
  body_->setCcdSweptSphereRadius(smallest * 0.8f);
}

void Rigidbody::ApplySleeping() {
  if (!body_) return;
  // The threshold is kinetic energy per unit mass, as speed: v = sqrt(2 e).
  const float speed = std::sqrt(2.0f * sleep_threshold_);
  // The default 0.005 gives sqrt(0.01) = 0.1, used both as linear and as angular speed.
  body_->setSleepingThresholds(speed, speed);
  if (is_kinematic_) {
    // Without a solid collider it touches nothing: asleep, Bullet never refreshes its bounds.
    body_->forceActivationState(colliders_.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
    // Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, so the state is
    // forced. Other states stay as they are, so changing the threshold does not wake a sleeping
    // body.
    body_->forceActivationState(ACTIVE_TAG);
  }
}

void Rigidbody::Activate() {
  // Kinematic bodies are skipped because waking would undo the sleep ApplySleeping gives one
  // without colliders.
  if (body_ && !is_kinematic_) body_->activate(true);
}

// ---- pose ----

void Rigidbody::ReadObjectPose(Vector3* p, Quaternion* q) const {
  const Transform& t = transform();
  if (!t.parent()) {  // world pose without building the matrix
    *p = t.local_position();
    *q = t.local_rotation();
    return;
  }
  *p = t.position();
  *q = t.rotation();
}

void Rigidbody::SetBodyPose(const Vector3& p, const Quaternion& q) {
  if (!body_) return;
  // For an object at (0, 1, 0), unrotated, with com_ (0, 0.5, 0), Bullet's origin is (0, 1.5, 0).
  const btTransform t = ToBt(p + q * com_, q);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  // Refreshes the broadphase bounds at once, so queries made before the next step find the body at
  // its new place.
  if (body_->isInWorld() && world_) world_->bt_world().updateSingleAabb(body_.get());
  Activate();
}

Vector3 Rigidbody::position() const {
  if (!body_) return transform().position();
  const btTransform& t = body_->getWorldTransform();
  return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * com_;
}

Quaternion Rigidbody::rotation() const {
  if (!body_) return transform().rotation();
  return FromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::set_position(const Vector3& p) {
  const Quaternion q = rotation();
  transform().set_position(p);
  SetBodyPose(p, q);
  // Read back instead of copied from p, because under a parent the stored local values may not
  // reproduce p exactly.
  ReadObjectPose(&written_position_, &written_rotation_);
}

void Rigidbody::set_rotation(const Quaternion& q) {
  const Vector3 p = position();
  transform().set_rotation(q);
  SetBodyPose(p, q);
  ReadObjectPose(&written_position_, &written_rotation_);
}

void Rigidbody::MovePosition(const Vector3& p) {
  // The first of the two Move calls fills in the other half from the current pose; a later call
  // replaces its own half only, so both can be combined in either order.
  if (!has_move_target_) move_rotation_ = rotation();
  move_position_ = p;
  has_move_target_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!has_move_target_) move_position_ = position();
  move_rotation_ = q.Normalized();
  has_move_target_ = true;
}

// ---- shape and centre of mass ----

Vector3 Rigidbody::AutoCenterOfMass() const {
  if (colliders_.empty()) return {};
  const Vector3 p = transform().position();
  const Quaternion inv = Quaternion::Inverse(transform().rotation());
  Vector3 sum;
  float total = 0;
  for (const Collider* c : colliders_) {
    const Bounds b = c->bounds();
    const Vector3 s = b.size();
    // The floor lets flat colliders count and keeps the total above zero for the division.
    const float volume = std::max(s.x * s.y * s.z, 1e-9f);
    sum += (inv * (c->WorldPosition() - p)) * volume;
    total += volume;
  }
  return sum / total;
}

// Builds the shape from the current collider list and places the body at the object's pose, not at
// its own last one. Child order follows colliders_, which ColliderAt and MoveCenterOfMass rely on.
void Rigidbody::RebuildShape() {
  if (!body_ || !world_) return;
  shape_dirty_ = false;
  const bool in_world = body_->isInWorld();
  if (in_world) world_->RemoveFromWorld(*this);
  Vector3 p;
  Quaternion q;
  ReadObjectPose(&p, &q);
  const Quaternion inv = Quaternion::Inverse(q);
  const Vector3 old_com = com_;
  ScratchList<std::pair<Vector3, Quaternion>> local;
  local.list().resize(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    local[i] = {inv * (colliders_[i]->WorldPosition() - p),
                (inv * colliders_[i]->WorldRotation()).Normalized()};
  }
  if (!com_explicit_) com_ = colliders_.empty() ? Vector3() : AutoCenterOfMass();
  // Frees the previous compound, which the body may still point to until setCollisionShape below;
  // nothing in between may use the body's shape.
  compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
  // A plain shape cannot be offset, so it is used directly only if the collider and the centre of
  // mass both sit at the object's origin, unrotated. The compound is built anyway, as
  // ShapeMatchesColliders checks it.
  const bool direct = colliders_.size() == 1 && NearZero(local[0].first) &&
                      NearIdentity(local[0].second) && NearZero(com_);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    colliders_[i]->child_index_ = static_cast<int>(i);
    compound_->addChildShape(ToBt(local[i].first - com_, local[i].second),
                             colliders_[i]->bt_shape());
  }
  shape_in_use_ = direct ? colliders_[0]->bt_shape() : compound_.get();
  body_->setCollisionShape(shape_in_use_);
  // The first collider's material stands for the whole body.
  const PhysicMaterial* m = colliders_.empty() ? nullptr : &colliders_[0]->material();
  body_->setFriction(m ? m->dynamic_friction : 0.6f);
  body_->setRestitution(m ? m->bounciness : 0.0f);
  const btVector3 v = body_->getLinearVelocity(), w = body_->getAngularVelocity();
  ApplyAll();
  // A kinematic body keeps the zero velocities set by ApplyAll.
  if (!is_kinematic_) {
    body_->setLinearVelocity(v);
    body_->setAngularVelocity(w);
  }
  SetBodyPose(p, q);
  written_position_ = p;
  written_rotation_ = q;
  world_->AddToWorld(*this);
  // Bullet constraints keep their frames relative to the centre of mass, so a shift leaves them
  // out of date.
  if ((com_ - old_com).SqrMagnitude() > 0) world_->RefreshJoints(*this);
}

void Rigidbody::set_center_of_mass(const Vector3& com) {
  // An equal value still goes on when com_ was automatic, so that it becomes explicit and later
  // rebuilds keep it.
  if (com_explicit_ && com == com_) return;
  com_explicit_ = true;
  MoveCenterOfMass(com);
}

void Rigidbody::ResetCenterOfMass() {
  com_explicit_ = false;
  MoveCenterOfMass(AutoCenterOfMass());
}

void Rigidbody::MoveCenterOfMass(const Vector3& com) {
  if (!body_ || !world_) {
    com_ = com;
    return;
  }
  // Colliders added since the last build (before the first step, say) are not children of
  // the compound yet, and a single plain shape has no offset to move: build the shape anew.
  if (!ShapeMatchesColliders() || shape_in_use_ != compound_.get()) {
    com_ = com;
    RebuildShape();
    return;
  }
  // Both must be read before com_ changes, because position() subtracts the com_ the body was
  // placed with.
  const Vector3 p = position();
  const Quaternion q = rotation();
  com_ = com;
  const Quaternion inv = Quaternion::Inverse(q);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const Vector3 local = inv * (colliders_[i]->WorldPosition() - p);
    const Quaternion rot = (inv * colliders_[i]->WorldRotation()).Normalized();
    // Passing false puts off the bounds update, which is then done once after the loop.
    compound_->updateChildTransform(static_cast<int>(i), ToBt(local - com_, rot), false);
  }
  compound_->recalculateLocalAabb();
  ApplyMassProps();
  // The object stays where it is; only Bullet's origin moves, by the rotated change of com_.
  const btTransform t = ToBt(p + q * com_, q);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  world_->RefreshJoints(*this);
}

// ---- forces ----

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body_ || is_kinematic_) return;
  const btVector3 f = ToBt(force);
  // Bullet divides by mass, so multiplying by it first makes the two mass-independent modes cancel
  // out: mass 2 and a velocity change of 3 give an impulse of 6, hence 3. Forces act during the
  // next step, impulses change the velocity at once.
  switch (mode) {
    case ForceMode::kForce:
      body_->applyCentralForce(f);
      break;
    case ForceMode::kAcceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::kImpulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
      body_->applyCentralImpulse(f * mass_);
      break;
  }
  Activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!body_ || is_kinematic_) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::kForce:
      body_->applyTorque(t);
      break;
    case ForceMode::kImpulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::kAcceleration:
    case ForceMode::kVelocityChange: {
      // Angular acceleration: torque = I * a about the body's axes.
      const btMatrix3x3& b = body_->getWorldTransform().getBasis();
      // local_inertia_ is a diagonal that holds in the body's axes only, so the vector is scaled
      // there and turned back. An inertia of 2 and an acceleration of 3 about one axis give a
      // torque of 6.
      const btVector3 local = b.transpose() * t;
      const btVector3 scaled = b * (local * ToBt(local_inertia_));
      if (mode == ForceMode::kAcceleration) {
        body_->applyTorque(scaled);
      } else {
        body_->applyTorqueImpulse(scaled);
      }
      break;
    }
  }
  ProjectLockedRotation();
  Activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!body_ || is_kinematic_) return;
  // Bullet expects the offset from the centre of mass, in world axes.
  const btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  // Scales by mass only; unlike AddTorque, the resulting turn is not scaled by inertia.
  if (mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange) f *= mass_;
  if (mode == ForceMode::kForce || mode == ForceMode::kAcceleration) {
    body_->applyForce(f, rel);
  } else {
    body_->applyImpulse(f, rel);
  }
  Activate();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwards_modifier, ForceMode mode) {
  if (!body_ || is_kinematic_) return;
  const Vector3 com = world_center_of_mass();
  Vector3 nearest = com;
  if (!colliders_.empty()) {
    Bounds b = colliders_[0]->bounds();
    // Merges the bounds of all colliders, so distance is measured to the body's nearest side;
    // without colliders the centre of mass is used.
    for (const Collider* c : colliders_) b.Encapsulate(c->bounds());
    nearest = b.ClosestPoint(position);
  }
  const float distance = Vector3::Distance(nearest, position);
  if (radius > 0 && distance > radius) return;
  // With force 100, radius 10 and distance 2.5 the scale is 0.75 and the push 75. The upwards
  // modifier changes the direction alone, not this falloff.
  const float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const Vector3 origin = position - Vector3::Up() * upwards_modifier;
  Vector3 dir = (com - origin).Normalized();
  // A blast centred on the centre of mass has no direction of its own, so it pushes up.
  if (dir.SqrMagnitude() == 0) dir = Vector3::Up();
  AddForceAtPosition(dir * (force * scale), nearest, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& world_point) const {
  if (!body_) return {};
  // Linear velocity plus the spin's share at that offset; despite Bullet's name for the call, the
  // offset is in world axes.
  return FromBt(
      body_->getVelocityInLocalPoint(ToBt(world_point) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& local_point) const {
  return GetPointVelocity(transform().TransformPoint(local_point));
}

// ---- sleeping ----

bool Rigidbody::IsSleeping() const {
  // A kinematic body put to sleep by ApplySleeping is not reported as sleeping.
  return body_ && !is_kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!body_ || is_kinematic_) return;
  // Clears the motion first, so the body does not resume its old speed when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  Activate();
}

}  // namespace eng
