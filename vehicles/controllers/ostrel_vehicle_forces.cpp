// The alternative car's own body forces (stabilisers, down force, tyre-force assist) and the
// remote copy's wheel models.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"
#include "vehicles/sc_vehicle.h"

using eng::Vector2;
using eng::Vector3;
using eng::Mathf::Abs;
using eng::Mathf::Clamp;
using eng::Mathf::Lerp;

using eng::Mathf::Sign;

namespace {
// Lengths under 0.00001 give the zero vector, so a tyre with no slip yields no direction rather
// than a division by zero. Otherwise {3, 4} becomes {0.6, 0.8}.
Vector2 Normalise(const Vector2& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length < 0.00001f ? Vector2{0, 0} : Vector2{v.x / length, v.y / length};
}
}  // namespace

// The result is the absolute cosine between the car's up and the world's up, so a car on its roof
// counts like one on its wheels. A tilt of 60 degrees gives 0.5, unless horizontalDownForce sets a
// higher floor.
float OstrelVehicleController::Inclination() const {
  const float dot = Abs(Vector3::Dot(Vector3::Up(), transform().up()));
  return Clamp(dot, _vehicleSettings._aerodynamics.horizontalDownForce, 1.0f);
}

// The result is the extended share of the suspension: 0 when fully pressed in, 1 when fully out.
// With radius 0.4, suspension 0.2 and the contact 0.5 below the collider it is (0.5 - 0.4) / 0.2 =
// 0.5. A wheel with no collider, contact or suspension length counts as fully out.
float OstrelVehicleController::Travel(const WheelClass& w) const {
  const eng::WheelCollider* c = w.wheelCollider.Get();
  eng::WheelHit hit;
  if (!c || !c->GetGroundHit(&hit) || c->suspension_distance <= 0) return 1;
  const float height = c->transform().InverseTransformPoint(hit.point).y;
  return (-height - c->radius) / c->suspension_distance;
}

void OstrelVehicleController::UpdateYawSlip() {
  for (const WheelClass* w : Wheels()) {
    eng::WheelHit hit;
    // One wheel off the ground ends the whole step, and previousRotation then keeps the yaw of the
    // last frame with full contact.
    if (!w->wheelCollider || !w->wheelCollider->GetGroundHit(&hit)) return;
    if (hit.normal.SqrMagnitude() == 0) return;
  }
  const float yaw = transform().euler_angles().y;
  const auto& slip = _vehicleSettings.stabilizeSlippage;
  // The limit of 10 degrees drops the wrap from 359 to 1, which would read as a turn of 358, and
  // large jumps after time in the air. A turn from 30 to 32 with an adjustment of 0.5 swings the
  // velocity by 1 degree.
  if (slip.stabilize && Abs(previousRotation - yaw) < 10) {
    const eng::Quaternion turn =
        eng::Quaternion::AngleAxis((yaw - previousRotation) * slip.adjustment, Vector3::Up());
    rigid_body->set_velocity(turn * rigid_body->velocity());
  }
  // Stored even when the correction was skipped, so one large jump doesn't block the frames after
  // it.
  previousRotation = yaw;
}

void OstrelVehicleController::UpdateAntiRoll() {
  const float heavy =
      Inclination() * _vehicleSettings._aerodynamics.feelingHeavy * rigid_body->mass();
  // Positive when the left wheel hangs lower than the right. With heavy at 1000 and travels of 0.8
  // left and 0.3 right, the right side is pushed up by 500 and the left down by 500.
  const float roll1 = heavy * (Travel(_wheels.leftRearWheel) - Travel(_wheels.rightRearWheel));
  const float roll2 = heavy * (Travel(_wheels.leftFrontWheel) - Travel(_wheels.rightFrontWheel));
  // The entries must stay in the order of Wheels(), since the loop pairs them by index.
  const float push[] = {roll2, -roll2, roll1,
                        -roll1};  // right front, left front, right rear, left rear
  auto wheels = Wheels();
  for (int i = 0; i < 4; ++i) {
    if (!Grounded(i)) continue;
    const eng::Transform& t = wheels[i]->wheelCollider->transform();
    rigid_body->AddForceAtPosition(t.up() * push[i], t.position());
  }
}

void OstrelVehicleController::UpdateAirAttitude() {
  if (colliding || groundedWheels > 0) return;
  const float m = rigid_body->mass();
  // The cross product is the axis that brings the car's up back to the world's up. Its length is
  // the sine of the tilt, so it vanishes when the car is level.
  const Vector3 axis = Vector3::Cross(transform().up(), Vector3::Up());
  // Subtracting the angular velocity damps the spin, which keeps the righting torque from swinging
  // the car past level.
  rigid_body->AddTorque((axis * 2.5f - rigid_body->angular_velocity()) * m * 0.02f,
                        eng::ForceMode::kImpulse);
  // In the air the steering input rolls the car and the pedal input pitches it; inputs up to 0.1
  // are ignored.
  if (Abs(horizontalInput) > 0.1f) {
    rigid_body->AddTorque(transform().forward() * horizontalInput * -3 * m * 0.25f);
  }
  if (Abs(verticalInput) > 0.1f) {
    rigid_body->AddTorque(transform().right() * verticalInput * 2.25f * m * 0.25f);
  }
}

void OstrelVehicleController::UpdateYawDamping(float dt) {
  const auto& rotation = _vehicleSettings.improveRotation;
  // Near full steering lock the damping is off, so that it doesn't work against a turn the driver
  // wants.
  if (!rotation.stabilize || Abs(horizontalInput) >= 0.9f) return;
  Vector3 w = rigid_body->angular_velocity();
  // Only the vertical part is eased toward zero. An adjustment of 2 with a dt of 0.02 takes 4% off
  // it in this call.
  w.y = Lerp(w.y, 0, dt * rotation.adjustment);
  rigid_body->set_angular_velocity(w);
}

void OstrelVehicleController::UpdateDownForce() {
  const bool front = wheelFDIsGrounded && wheelFEIsGrounded;
  const bool rear = wheelTDIsGrounded && wheelTEIsGrounded;
  // At least one axle needs both wheels down, or the force would press a car in the air along its
  // own down direction.
  if (!front && !rear) return;
  const float m = rigid_body->mass();
  const float incl = Inclination();
  const float vertical = _vehicleSettings._aerodynamics.verticalDownForce;
  // A constant part plus one that grows with speed. Level, at 125 km/h and with verticalDownForce
  // 1, it is 2m + 3m = 5 times the mass.
  rigid_body->AddForce(-transform().up() *
                       (2 * m * incl + incl * vertical * Abs(3 * KMh) * m / 125));
}

void OstrelVehicleController::UpdateExtraGravity(float dt) {
  if (!_vehicleSettings._aerodynamics.extraGravity) return;
  const float m = rigid_body->mass();
  // With four wheels down the share follows speed: 175 km/h gives 0.5, so the target is 2 times
  // the mass. With fewer it is 3, so the target is 12 times the mass and the car drops back
  // sooner.
  const float share = groundedWheels == 4 ? Clamp(KMh / 350, 0.05f, 1.0f) : 3;
  // The value is kept between calls and eased, so landing or take-off doesn't switch the force in
  // one step.
  additionalCurrentGravity = Lerp(additionalCurrentGravity, 4 * m * share, dt);
  rigid_body->AddForce({0, -additionalCurrentGravity, 0});
}

void OstrelVehicleController::UpdateTyreAssist(float dt) {
  // A frame without time (the game paused) gives no rig force to divide by.
  if (!_vehicleSettings.improveControl.stabilize || dt <= 0) return;
  for (WheelClass* w : Wheels()) {
    if (w->wheelCollider) TyreAssist(*w, dt);
  }
}

// The contact velocity is split into sideways (x) and forward (y) parts, a force against it is
// worked out, limited by the grip available and applied to the body. The caller guarantees a
// collider and a dt above zero. tireSL, tireFO and reverseForce are shared by the wheels, so each
// call overwrites the values of the wheel before.
void OstrelVehicleController::TyreAssist(WheelClass& w, float dt) {
  const eng::WheelCollider& c = *w.wheelCollider;
  const auto& control = _vehicleSettings.improveControl;
  eng::WheelHit hit;
  const bool grounded = c.GetGroundHit(&hit);
  // Zero up to kMaxKMh; above it a backward force that grows with speed and holds the car near the
  // limit.
  reverseForce = KMh > kMaxKMh ? -5 * rigid_body->velocity().Magnitude() : 0;
  if (!grounded) {
    tireSL = tireFO = {0, 0};
    return;
  }
  const Vector3 point_velocity = rigid_body->GetPointVelocity(hit.point);
  const Vector3 flat = Vector3::ProjectOnPlane(point_velocity, hit.normal);
  const Vector2 v{Vector3::Dot(flat, hit.sideways_dir), Vector3::Dot(flat, hit.forward_dir)};
  Vector2 s{0, 0};
  // The slope hold applies only at a crawl: full up to 0.5 m/s, where (1 - 0.25) / 0.75 = 1, and
  // gone at 1 m/s.
  const float factor = eng::Mathf::Clamp01((1 - flat.SqrMagnitude()) / 0.75f);
  if (factor > 0) {
    const float up_dot = Vector3::Dot(Vector3::Up(), hit.normal);
    // Dividing by up_dot gives the upright load whose share along the normal equals hit.force.
    // With a force of 800 and up_dot 0.8 it is 1000, and the projection below leaves 600 pointing
    // up the slope. On level ground nothing is left. The fixed load avoids dividing by almost zero
    // on a wall.
    Vector3 load =
        up_dot <= 0.000001f ? Vector3::Up() * 1000000 : Vector3::Up() * (hit.force / up_dot);
    load = Vector3::ProjectOnPlane(load, hit.normal);
    s = {Vector3::Dot(hit.sideways_dir, load) * factor,
         Vector3::Dot(hit.forward_dir, load) * factor};
  }
  const float radius = c.radius > 0 ? c.radius : 0.01f;
  const float a = (v.y - hit.sideways_slip * (Abs(verticalInput) + Abs(horizontalInput))) / radius;
  const float gravity = -eng::Physics::gravity().y;
  // The mass this wheel carries, taken from the contact force but at most the collider's sprung
  // mass, then halved. Without downward gravity it is zero.
  const float sprung = Clamp(gravity > 0 ? hit.force / gravity : 0, 0.0f, c.sprung_mass()) * 0.5f;
  // The first term is the force that would stop that mass within one step: 0.5 m/s, 150 kg and a
  // dt of 0.02 give 3750 against the motion.
  const Vector2 rig{-v.x * sprung / dt + s.x, -v.y * sprung / dt + s.y};
  // The radius cancels out here, so slip.y equals the sideways slip times the summed pedal and
  // steering inputs, and is zero with both released.
  Vector2 slip{v.x, v.y - a * radius};
  // The floor keeps the divisions below finite when there is no down force.
  const float down = std::max(currentDownForceVehicle * rigid_body->mass(), 0.001f);
  float least;
  if (c.brake_torque > 10) {
    least = Clamp(Abs(reverseForce * slip.x) / down, 0.0f, std::max(Abs(0.2f * v.y), 0.3f));
  } else {
    least = std::min(Abs(reverseForce * slip.x) / down, Clamp(2.5f * verticalInput, -2.5f, 1.0f));
    if (least < 0.1f && reverseForce != 0) least = 0.1f;
  }
  if (Abs(slip.y) < least) slip.y = least * Sign(slip.y);
  const Vector2 dir = Normalise(slip);
  // The grip is shared out along the slip direction, so both parts together don't exceed it. A
  // slip of {3, 4} with down at 5000 allows 3000 sideways and 4000 lengthwise.
  const Vector2 raw{Abs(dir.x * -down), Abs(dir.y * -down)};
  Vector2 force{Clamp(rig.x, -raw.x, raw.x), 0};
  if (c.brake_torque > 10) {
    const float limit = std::min(raw.y, reverseForce);
    force.y = Clamp(rig.y, -limit, limit);
  } else {
    force.y = Clamp(reverseForce, -raw.y, raw.y);
  }
  tireSL = {slip.x * control.tireSlipsFactor, slip.y * control.tireSlipsFactor};
  tireFO = {force.x * control.tireSlipsFactor, force.y * control.tireSlipsFactor};

  const float wheel_height = transform().InverseTransformPoint(c.transform().position()).y;
  const float d = rigid_body->center_of_mass().y - wheel_height + c.radius +
                  (1 - c.suspension_spring.target_position) * c.suspension_distance;
  // Sideways force at the road would roll the car, so helpToStraightenOut lifts its point of
  // attack toward the height of the centre of mass. At 0 it stays at the contact.
  Vector3 lateral = hit.point + c.transform().up() * control.helpToStraightenOut * d;
  // When steering and slip point opposite ways, the point moves along the wheel's forward
  // direction, which changes the turning moment of the same force.
  if (Abs(horizontalInput) > 0.1f && c.steer_angle != 0 && Sign(c.steer_angle) != Sign(tireSL.x)) {
    lateral = lateral + hit.forward_dir * control.helpToTurn;
  }
  rigid_body->AddForceAtPosition(hit.forward_dir * tireFO.y * 3, hit.point);
  rigid_body->AddForceAtPosition(hit.sideways_dir * tireFO.x, lateral);
}

// ---- remote copy ----

void OstrelVehicleController::UpdateRemote(float dt) {
  const eng::WheelCollider* front = _wheels.rightFrontWheel.wheelCollider.Get();
  if (!script_vehicle || !front) return;
  // The right front wheel's radius and suspension serve for all four wheels, so without that
  // collider the remote update does nothing.
  const float r = front->radius;
  const float reach = r + front->suspension_distance;
  // Left comes before right here, unlike in Wheels(). The order must match the rest positions
  // below, and the front pair must come first for the steering test.
  const WheelClass* order[] = {&_wheels.leftFrontWheel, &_wheels.rightFrontWheel,
                               &_wheels.leftRearWheel, &_wheels.rightRearWheel};
  const Vector3* rest[] = {&net_wheel_sp_0, &net_wheel_sp_1, &net_wheel_sp_2, &net_wheel_sp_3};
  for (int i = 0; i < 4; ++i) {
    const WheelClass& w = *order[i];
    if (!w.wheelMesh || !w.wheelCollider) continue;
    eng::Transform& model = w.wheelMesh->transform();
    const Vector3 from = w.wheelCollider->transform().position();
    float ground = -1;
    // The nearest hit that is not the car itself.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, -model.up(), reach)) {
      if (hit.rigidbody == rigid_body.Get()) continue;
      if (ground < 0 || hit.distance < ground) ground = hit.distance;
    }
    const Vector3& sp = *rest[i];
    // With a radius of 0.4 and ground 0.5 below the collider the model sits 0.1 under its rest
    // height. Without ground it hangs one radius lower.
    model.set_local_position({sp.x, ground >= 0 ? sp.y + r - ground : sp.y - r, sp.z});
    if (i < 2) {
      model.set_local_rotation(
          eng::Quaternion::Slerp(model.local_rotation(),
                                 eng::Quaternion::Euler(0, script_vehicle->net_steer, 0), 10 * dt));
    }
    if (eng::Object* spin = w.wheelMeshChild.Get()) {
      // Degrees a frame: the owner sends its km/h.
      eng::Transform& t = spin->transform();
      t.set_local_rotation(t.local_rotation() *
                           eng::Quaternion::Euler(script_vehicle->net_throttle, 0, 0));
    }
  }
  RemoteEngineSound(dt);
}
