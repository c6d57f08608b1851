#pragma once
// Base of the joints: ties the body on this object to `connected_body` (or to the world when
// that is empty) at `anchor`, in this object's frame. A joint whose reaction passes
// `break_force` breaks and removes itself. The pose of the two objects when the joint is first
// made (or its settings change) is its rest pose; it stays so while the bodies leave and rejoin
// the world or change their shapes.
#include <limits>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace eng {

class PhysicsWorld;
class Rigidbody;

// A spring towards a target position (also the wheel suspension).
struct JointSpring {
  ENG_RECORD(JointSpring)
  float spring = 0;
  float damper = 0;
  float target_position = 0;
  static void Reflect(TypeBuilder<JointSpring>& t);
};

// A limit in degrees (angular) or metres (linear).
struct SoftJointLimit {
  ENG_RECORD(SoftJointLimit)
  float limit = 0;
  float bounciness = 0;
  static void Reflect(TypeBuilder<SoftJointLimit>& t);
};

class Joint : public Behaviour {
  ENG_TYPE(Joint, Behaviour)

 public:
  Joint();
  ~Joint() override;

  Rigidbody* connected_body() const { return connected_body_.Get(); }
  void set_connected_body(Rigidbody* body);
  const Vector3& anchor() const { return anchor_; }
  void set_anchor(const Vector3& anchor);
  const Vector3& axis() const { return axis_; }
  void set_axis(const Vector3& axis);
  bool auto_configure_connected_anchor() const { return auto_configure_connected_anchor_; }
  void set_auto_configure_connected_anchor(bool automatic);
  // In the connected body's frame (world frame without one); set on creation when automatic.
  const Vector3& connected_anchor() const { return connected_anchor_; }
  void set_connected_anchor(const Vector3& anchor);
  float break_force() const { return break_force_; }
  void set_break_force(float force);
  bool enable_collision() const { return enable_collision_; }
  void set_enable_collision(bool enable);
  bool broken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by the physics world ----
  btTypedConstraint* constraint() const { return constraint_.get(); }
  void CreateConstraint(PhysicsWorld& world);
  void DestroyConstraint();
  // Made again at the next flush from the kept frames (a body's centre of mass moved).
  void Refresh();
  bool UsesBody(const Rigidbody& body) const;
  // A body of the joint turned kinematic or dynamic.
  void BodyKinematicChanged();
  void Break();

  static void Reflect(TypeBuilder<Joint>& t);

 protected:
  // The Bullet constraint between the frames (in each body's centre-of-mass frame).
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b,
                                                   const btTransform& frame_a,
                                                   const btTransform& frame_b) const = 0;
  // Second axis of the joint frame (projected square to `axis`).
  virtual Vector3 secondary_axis() const { return Vector3::Up(); }
  void Rebuild();

  Ref<Rigidbody> connected_body_;
  Vector3 anchor_;
  Vector3 axis_{1, 0, 0};
  bool auto_configure_connected_anchor_ = true;
  Vector3 connected_anchor_;
  float break_force_ = std::numeric_limits<float>::infinity();
  float break_torque_ = std::numeric_limits<float>::infinity();
  bool enable_collision_ = false;

 private:
  Quaternion WorldFrameRotation() const;
  bool Parks() const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  bool parked_ = false;  // built, but kept out of Bullet's world
  bool broken_ = false;
  // The joint frame in this object's frame and in the connected object's (or the world's).
  bool has_frames_ = false;
  Vector3 frame_position_;
  Quaternion frame_rotation_;
  Vector3 connected_frame_position_;
  Quaternion connected_frame_rotation_;
};

}  // namespace eng
