#pragma once
// A wheel of our own, computed in the physics step: a ray down the suspension finds the ground,
// a spring and damper carry the body, and a tyre model turns motor and brake torque into
// forces through the friction curves. The wheel's frame is its object's: it hangs down the
// object's up axis and rolls along its forward axis turned by the steer angle.
//
// Slip units: forward slip is the wheel's surface speed minus the ground speed along the
// tyre's forward direction, in m/s (positive when the wheel spins faster than it rolls);
// sideways slip is the ground speed along the tyre's sideways direction, in m/s. The friction
// curves take these values.
//
// Suspension: the spring carries the wheel's sprung mass at `target_position` of the travel
// (1 = fully extended, 0 = fully compressed); the spring constant acts about that point.
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/wheel_friction_curve.h"

namespace eng {

class WheelCollider : public Collider {
  ENG_TYPE(WheelCollider, Collider)

 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius = 0.5f;
  float mass = 20.0f;
  float wheel_damping_rate = 0.25f;
  float suspension_distance = 0.3f;
  // Where the wheel's forces act: this far above the contact point along the suspension.
  float force_app_point_distance = 0.0f;
  JointSpring suspension_spring{35000, 4500, 0.5f};
  WheelFrictionCurve forward_friction = WheelFrictionCurve::Forward();
  WheelFrictionCurve sideways_friction = WheelFrictionCurve::Sideways();
  float motor_torque = 0;  // N m, positive drives forward
  float brake_torque = 0;  // N m, always resists spin
  float steer_angle = 0;   // degrees about the wheel's up axis, positive to the right

  // Signed revolutions per minute of the wheel's spin.
  float rpm() const;
  bool is_grounded() const { return grounded_; }
  bool GetGroundHit(WheelHit* hit) const;
  // Pose for the wheel's model: at the suspension's current length, steered and spun.
  void GetWorldPose(Vector3* position, Quaternion* rotation) const;
  float sprung_mass() const { return sprung_mass_; }
  // Suspension compression from full extension, m.
  float compression() const { return compression_; }
  // Substeps of the tyre model for the whole vehicle (every wheel of the body).
  void ConfigureVehicleSubsteps(float speed_threshold, int steps_below_threshold,
                                int steps_above_threshold);
  float substep_speed_threshold() const { return substep_threshold_; }
  int SubstepsFor(float speed) const;

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  static void Reflect(TypeBuilder<WheelCollider>& t);

 private:
  friend class VehicleStep;
  float angular_velocity_ = 0;  // rad/s
  float spin_angle_ = 0;        // degrees
  bool grounded_ = false;
  WheelHit hit_;
  Ref<Collider> hit_collider_;
  float compression_ = 0;
  float sprung_mass_ = 0;
  float substep_threshold_ = 5.0f;
  int steps_below_ = 5;
  int steps_above_ = 1;
};

}  // namespace eng
