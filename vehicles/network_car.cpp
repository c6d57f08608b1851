/*
 * Carries a car's state between peers in one record and applies it on the peers that do not own
 * the car. OnSerializeView either writes the local state or checks a received record and stores it
 * as the target. FixedUpdate then eases the copy toward that target through FollowOwner. The
 * `received_` flag joins the two: nothing is followed until a record has been accepted, and owning
 * the car clears it again. Collisions are acted on only by the peer whose view owns the car, using
 * the velocity last received for the other car.
 */
#include "vehicles/network_car.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/car_input.h"

namespace {
// One NaN or infinite component spoils the whole value, because later arithmetic would carry it
// into the pose.
bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const eng::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

void NetworkCar::Awake() {
  if (!m_CarInput) m_CarInput = GetComponent<CarInput>();
  if (!rb) rb = GetComponent<eng::Rigidbody>();
  view_ = GetComponent<eng::network_view>();
}

void NetworkCar::Start() {
  // Until a record arrives the target pose is the car's own starting pose, not the origin.
  correctPlayerPos = transform().position();
  correctPlayerRot = transform().rotation();
}

float NetworkCar::Now() const {
  return static_cast<float>(runtime().time().time());
}

// Offline the view is gone and this peer drives.
bool NetworkCar::IsOwner() const {
  return !view_ || view_->is_mine();
}

void NetworkCar::FixedUpdate() {
  if (IsOwner()) {
    if (m_CarInput) m_CarInput->controlable = true;
    // Handed on, the car waits for the new owner's record, not the one this peer last had.
    received_ = false;
    return;
  }
  if (m_CarInput) m_CarInput->controlable = false;
  if (received_) FollowOwner(runtime().time().delta_time());
}

void NetworkCar::FollowOwner(float dt) {
  eng::Transform& t = transform();
  // Bleeds off the body's own velocity by 5 units per second every second, since the pose is set
  // directly below and leftover physics motion would pull against it.
  if (rb) rb->set_velocity(eng::Vector3::MoveTowards(rb->velocity(), eng::Vector3::Zero(), 5 * dt));
  // A gap above 20 units is jumped in one step to the received position; a smaller one is eased.
  if (eng::Vector3::Distance(t.position(), correctPlayerPos) > kSnapDistance) {
    t.set_position(correctPlayerPos);
  } else {
    // The aim runs ahead by the time since the record arrived: at 10 units per second and 0.2 s
    // after arrival it lies 2 units past the received position.
    const eng::Vector3 predicted = correctPlayerPos + currentVelocity * (Now() - updateTime);
    t.set_position(eng::Vector3::Lerp(t.position(), predicted, eng::Mathf::Clamp01(5 * dt)));
  }
  t.set_rotation(eng::Quaternion::Lerp(t.rotation(), correctPlayerRot, 10 * dt));
  if (m_CarInput) {
    m_CarInput->Steer = eng::Mathf::Lerp(m_CarInput->Steer, steer, eng::Mathf::Clamp01(10 * dt));
  }
}

void NetworkCar::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo&) {
  CarInput* input = m_CarInput.Get();
  if (stream.is_writing()) {
    // The six values must keep the order and types in which the reading half below takes them.
    stream.SendNext(input ? input->Steer : 0.0f);
    stream.SendNext(input ? input->Accell : 0.0f);
    stream.SendNext(input && input->Handbrake);
    stream.SendNext(transform().position());
    stream.SendNext(transform().rotation());
    stream.SendNext(rb ? rb->velocity() : eng::Vector3::Zero());
    return;
  }
  // Everything is read into locals first, so a short or rejected record leaves the stored target
  // as it was.
  float s = 0, accel = 0;
  bool handbrake = false;
  eng::Vector3 position, velocity;
  eng::Quaternion rotation;
  if (!stream.ReceiveNext(&s) || !stream.ReceiveNext(&accel) || !stream.ReceiveNext(&handbrake) ||
      !stream.ReceiveNext(&position) || !stream.ReceiveNext(&rotation) ||
      !stream.ReceiveNext(&velocity)) {
    eng::Log::Warn("NetworkCar: a short record for ", object().name());
    return;
  }
  // A peer's values steer this car: drop a record that would put it nowhere.
  if (!std::isfinite(s) || !std::isfinite(accel) || !Finite(position) || !Finite(rotation) ||
      !Finite(velocity)) {
    eng::Log::Warn("NetworkCar: a record with values out of range for ", object().name());
    return;
  }
  // Ownership is tested only after the whole record has been read from the stream; the owner drops
  // the values.
  if (IsOwner()) return;
  steer = eng::Mathf::Clamp(s, -1.0f, 1.0f);
  // Pedal and handbrake take effect at once, while `steer` is only a goal that FollowOwner eases
  // toward.
  if (input) {
    input->Accell = eng::Mathf::Clamp(accel, -1.0f, 1.0f);
    input->Handbrake = handbrake;
  }
  correctPlayerPos = position;
  // Finite components need not form a unit quaternion, which a rotation has to be.
  correctPlayerRot = eng::Quaternion::Normalize(rotation);
  currentVelocity = velocity;
  // This is the local arrival time, so it can be compared with Now() without a clock shared
  // between peers.
  updateTime = Now();
  received_ = true;
}

void NetworkCar::Spin() {
  if (!rb) return;
  const eng::Vector3 w = rb->angular_velocity();
  // Halves the spin and also reverses it about x and z: (2, 4, -6) becomes (-1, 2, 3).
  rb->set_angular_velocity({w.x * -0.5f, w.y * 0.5f, w.z * -0.5f});
}

void NetworkCar::OnCollisionEnter(const eng::Collision& collision) {
  if (!view_ || !view_->is_mine() || !collision.object || !rb) return;
  // The object hit may be a part of a car, so the component is looked for on its root.
  const NetworkCar* other =
      collision.object->transform().root()->object().GetComponent<NetworkCar>();
  if (!other || other == this) return;
  // This velocity comes from accepted records, so a car that never had one counts as standing and
  // does not push.
  if (other->currentVelocity.Magnitude() > kPushSpeed) {
    eng::Log::Info("NetworkCar: pushed by ", other->object().name());
    const float mass = other->rb ? other->rb->mass() : 0;
    const eng::Vector3 at =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    // A car of mass 1000 at 5 units per second pushes with 5 * 1000 * 30 = 150000; without a body
    // its mass counts as 0 and the push is nothing.
    rb->AddForceAtPosition(other->currentVelocity * mass * 30, at);
    Spin();
  }
  if (collision.relative_velocity.Magnitude() > kHardHitSpeed) Spin();
}

void NetworkCar::Reflect(eng::TypeBuilder<NetworkCar>& t) {
  t.Field("m_CarInput", &NetworkCar::m_CarInput);
  t.Field("rb", &NetworkCar::rb);
}
