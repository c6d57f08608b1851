#pragma once
// A simulated body. Its shape is made of the colliders on its object and on child objects that
// have no body of their own.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace eng {

class Collider;
class PhysicsWorld;
class WheelCollider;

class Rigidbody : public Behaviour {
  ENG_TYPE(Rigidbody, Behaviour)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float mass);
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use);
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool kinematic);
  uint32_t constraints() const { return constraints_; }
  void set_constraints(uint32_t constraints);
  CollisionDetectionMode collision_detection_mode() const { return collision_detection_mode_; }
  void set_collision_detection_mode(CollisionDetectionMode mode);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void set_interpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
  float max_angular_velocity() const { return max_angular_velocity_; }
  void set_max_angular_velocity(float v) { max_angular_velocity_ = v < 0 ? 0 : v; }
  // Bounds the speed at which the solver pushes overlapping bodies apart.
  float max_depenetration_velocity() const { return max_depenetration_velocity_; }
  void set_max_depenetration_velocity(float v) { max_depenetration_velocity_ = v < 0 ? 0 : v; }
  float sleep_threshold() const { return sleep_threshold_; }
  void set_sleep_threshold(float threshold);

  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  Vector3 angular_velocity() const;
  void set_angular_velocity(const Vector3& w);

  // Centre of mass in the object's frame; follows the colliders until set.
  Vector3 center_of_mass() const { return com_; }
  void set_center_of_mass(const Vector3& com);
  void ResetCenterOfMass();
  Vector3 world_center_of_mass() const;
  Vector3 inertia_tensor() const;

  // Pose of the body (the object's pose once the step has written it back).
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports.
  void set_position(const Vector3& p);
  void set_rotation(const Quaternion& q);
  // A kinematic body moves there during the next step (pushing what it meets); a dynamic body
  // is placed there.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::kForce);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::kForce);
  // Force falls off linearly to zero at `radius` (no falloff when radius is 0); the explosion
  // point is taken `upwards_modifier` below `position`, which lifts what it throws.
  void AddExplosionForce(float force, const Vector3& position, float radius,
                         float upwards_modifier = 0, ForceMode mode = ForceMode::kForce);
  Vector3 GetPointVelocity(const Vector3& world_point) const;
  Vector3 GetRelativePointVelocity(const Vector3& local_point) const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by the physics world ----
  btRigidBody* bt_body() const { return body_.get(); }
  Collider* ColliderAt(int child_index) const;
  const std::vector<Collider*>& colliders() const { return colliders_; }
  std::vector<WheelCollider*>& wheels() { return wheels_; }
  const Vector3& pre_step_velocity() const { return pre_velocity_; }
  uint64_t serial() const { return serial_; }

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  void ApplyMassProps();
  void ApplyDamping();
  void ApplyGravityFlag();
  void ApplyConstraints();
  void ApplyCcd();
  void ApplySleeping();
  void ApplyAll();
  void ProjectLockedRotation();
  // Body transform (centre of mass frame) for an object pose.
  void SetBodyPose(const Vector3& p, const Quaternion& q);
  void ReadObjectPose(Vector3* p, Quaternion* q) const;
  void RebuildShape();
  // The compound holds exactly the colliders of the list, in its order.
  bool ShapeMatchesColliders() const;
  void MoveCenterOfMass(const Vector3& com);
  Vector3 AutoCenterOfMass() const;
  void Activate();

  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  uint32_t constraints_ = 0;
  CollisionDetectionMode collision_detection_mode_ = CollisionDetectionMode::kDiscrete;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::kNone;
  float max_angular_velocity_ = 7;
  float max_depenetration_velocity_ = 10;
  float sleep_threshold_ = 0.005f;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  btCollisionShape* shape_in_use_ = nullptr;
  std::vector<Collider*> colliders_;  // solid colliders, in shape order
  std::vector<Collider*> triggers_;   // trigger colliders that follow the body
  std::vector<WheelCollider*> wheels_;
  Vector3 com_;
  bool com_explicit_ = false;
  bool shape_dirty_ = true;
  Vector3 local_inertia_{1, 1, 1};
  Vector3 pre_velocity_;
  Vector3 pre_angular_velocity_;
  Vector3 written_position_;
  Quaternion written_rotation_;
  bool has_move_target_ = false;
  Vector3 move_position_;
  Quaternion move_rotation_;
  uint64_t serial_ = 0;
};

}  // namespace eng
