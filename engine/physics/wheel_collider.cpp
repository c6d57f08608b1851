#include "engine/physics/wheel_collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_events.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRollingResistance = 0.01f;  // torque = k * load * radius

float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}

float InvEffectiveMass(const btRigidBody* body, const btVector3& rel, const btVector3& dir) {
  if (!body || body->getInvMass() == 0) return 0;
  const btVector3 rxd = rel.cross(dir);
  return body->getInvMass() + rxd.dot(body->getInvInertiaTensorWorld() * rxd);
}

}  // namespace

// The broadphase leaves near one car, gathered once a step for all its wheel rays, in the
// order Bullet's world ray test meets them (the dynamic tree, then the fixed one, each depth
// first, children in the same order). A ray then tests the leaves whose boxes it crosses, by
// Bullet's own box test, and so gets the same hit as a world ray test: the tree is walked once
// a car instead of once a wheel.
class GroundLeaves : public btDbvt::ICollide {
 public:
  using btDbvt::ICollide::Process;

  void Gather(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi) {
    leaves_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvt& tree : broadphase.m_sets) {
      tree.collideTVNoStackAlloc(tree.m_root, box, stack_, *this);
    }
  }

  void Process(const btDbvtNode* leaf) override { leaves_.push_back(leaf); }

  // What btCollisionWorld::rayTest does with each leaf its broadphase walk reaches.
  void RayTest(const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& result) const {
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inv;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
      inv[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      signs[i] = inv[i] < 0.0;
    }
    const btScalar lambda_max = dir.dot(to - from);
    const btTransform from_t(btMatrix3x3::getIdentity(), from);
    const btTransform to_t(btMatrix3x3::getIdentity(), to);
    for (const btDbvtNode* leaf : leaves_) {
      if (result.m_closestHitFraction == btScalar(0.f)) return;
      const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
      btScalar tmin = 1.f;
      if (!btRayAabb2(from, inv, signs, bounds, tmin, 0.f, lambda_max)) continue;
      auto* o = static_cast<btCollisionObject*>(
          static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
      if (!result.needsCollision(o->getBroadphaseHandle())) continue;
      btCollisionWorld::rayTestSingle(from_t, to_t, o, o->getCollisionShape(),
                                      o->getWorldTransform(), result);
    }
  }

 private:
  std::vector<const btDbvtNode*> leaves_;
  btAlignedObjectArray<const btDbvtNode*> stack_;
};

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
  t.Field("radius", &WheelCollider::radius);
  t.Field("mass", &WheelCollider::mass);
  t.Field("wheel_damping_rate", &WheelCollider::wheel_damping_rate);
  t.Field("suspension_distance", &WheelCollider::suspension_distance);
  t.Field("force_app_point_distance", &WheelCollider::force_app_point_distance);
  t.Field("suspension_spring", &WheelCollider::suspension_spring);
  t.Field("forward_friction", &WheelCollider::forward_friction);
  t.Field("sideways_friction", &WheelCollider::sideways_friction);
}

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vector3&) const {
  return nullptr;
}

float WheelCollider::rpm() const {
  return angular_velocity_ * 60.0f / (2.0f * kPi);
}

bool WheelCollider::GetGroundHit(WheelHit* hit) const {
  if (!grounded_) return false;
  if (hit) {
    *hit = hit_;
    hit->collider = hit_collider_.Get();
  }
  return true;
}

void WheelCollider::GetWorldPose(Vector3* position, Quaternion* rotation) const {
  const Vector3 up = transform().up();
  const float travel = std::max(suspension_distance, 0.0f) - compression_;
  if (position) *position = WorldPosition() - up * travel;
  if (rotation) {
    *rotation = transform().rotation() * Quaternion::AngleAxis(steer_angle, Vector3::Up()) *
                Quaternion::AngleAxis(spin_angle_, Vector3::Right());
  }
}

void WheelCollider::ConfigureVehicleSubsteps(float speed_threshold, int steps_below_threshold,
                                             int steps_above_threshold) {
  auto apply = [&](WheelCollider& w) {
    w.substep_threshold_ = speed_threshold;
    w.steps_below_ = std::clamp(steps_below_threshold, 1, 100);
    w.steps_above_ = std::clamp(steps_above_threshold, 1, 100);
  };
  apply(*this);
  if (Rigidbody* rb = attached_rigidbody()) {
    for (WheelCollider* w : rb->wheels()) apply(*w);
  }
}

int WheelCollider::SubstepsFor(float speed) const {
  return speed < substep_threshold_ ? steps_below_ : steps_above_;
}

// One step of all wheels of a body: ground rays once, then suspension, tyre and spin in
// substeps, each applying its impulse to the body's velocity at once.
class VehicleStep {
 public:
  VehicleStep(PhysicsWorld& world, Rigidbody& rb, float dt)
      : world_(world), rb_(rb), body_(*rb.bt_body()), dt_(dt) {}

  void Run() {
    std::vector<WheelCollider*>& wheels = rb_.wheels();
    if (!body_.isActive()) {
      const bool driven = std::any_of(wheels.begin(), wheels.end(),
                                      [](const WheelCollider* w) { return w->motor_torque != 0; });
      if (!driven) return;
      body_.activate(true);
    }
    com_ = body_.getCenterOfMassPosition();
    gravity_ = world_.gravity().Magnitude();
    ComputeSprungMasses(wheels);
    states_.assign(wheels.size(), State{});
    for (size_t i = 0; i < wheels.size(); ++i) PlaceRay(*wheels[i], states_[i]);
    GatherGround();
    for (size_t i = 0; i < wheels.size(); ++i) Begin(*wheels[i], states_[i]);
    const int steps = wheels.front()->SubstepsFor(FromBt(body_.getLinearVelocity()).Magnitude());
    const float h = dt_ / steps;
    // Gravity acts through the substeps so that the damper sees the body as it moves; the
    // step then adds it once more, so it is taken back here.
    // Each wheel's impulse changes the body's velocity before the next wheel is solved, so a
    // fixed order would favour one side and a symmetric car would drift off a straight line.
    // Each substep is solved in two halves, the wheels in list order and then in reverse.
    const btVector3 g = body_.getGravity() * body_.getLinearFactor();
    const size_t n = wheels.size();
    for (int s = 0; s < steps; ++s) {
      body_.setLinearVelocity(body_.getLinearVelocity() + g * h);
      for (size_t i = 0; i < n; ++i) Substep(*wheels[i], states_[i], h / 2);
      for (size_t i = n; i-- > 0;) Substep(*wheels[i], states_[i], h / 2);
    }
    body_.setLinearVelocity(body_.getLinearVelocity() - g * dt_);
  }

 private:
  struct State {
    btVector3 from, to;  // the suspension's ground ray
    btVector3 up, fwd, side, point, rel, ground_rel;
    btRigidBody* ground = nullptr;
    float rest_compression = 0;
    // Inverse effective masses along the tyre's two directions: the bodies' inertia stays
    // as it is through the substeps.
    float inv_fwd = 0, inv_side = 0;
  };

  void ComputeSprungMasses(std::vector<WheelCollider*>& wheels) {
    // Masses that sum to the body's and balance about its centre of mass (least squares).
    const btMatrix3x3& basis = body_.getWorldTransform().getBasis();
    const size_t n = wheels.size();
    std::vector<btVector3>& cols = Kept().cols;
    cols.assign(n, btVector3(0, 0, 0));
    btMatrix3x3 g(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < n; ++i) {
      const btVector3 local = basis.transpose() * (ToBt(wheels[i]->WorldPosition()) - com_);
      cols[i] = btVector3(1, local.x(), local.z());
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) g[r][c] += cols[i][r] * cols[i][c];
      }
    }
    const float eps = 1e-6f * (1 + g[0][0] + g[1][1] + g[2][2]);
    for (int r = 0; r < 3; ++r) g[r][r] += eps;
    const float total = rb_.mass();
    const btVector3 y = g.inverse() * btVector3(total, 0, 0);
    float sum = 0;
    std::vector<float>& m = Kept().masses;
    m.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
      m[i] = std::max(0.0f, cols[i].dot(y));
      sum += m[i];
    }
    for (size_t i = 0; i < n; ++i) {
      wheels[i]->sprung_mass_ = sum > 0 ? m[i] * total / sum : total / n;
    }
  }

  void PlaceRay(WheelCollider& w, State& st) {
    const float r = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspension_distance, 0.0f);
    st.up = ToBt(w.transform().rotation() * Vector3::Up());
    st.rest_compression =
        (1.0f - std::clamp(w.suspension_spring.target_position, 0.0f, 1.0f)) * travel;
    st.from = ToBt(w.WorldPosition());
    st.to = st.from - st.up * (travel + r);
  }

  // The leaves around all the wheel rays, a centimetre wider than their box so that no leaf
  // a ray's box test accepts is left out by rounding.
  void GatherGround() {
    btVector3 lo = states_.front().from, hi = lo;
    for (const State& st : states_) {
      lo.setMin(st.from);
      lo.setMin(st.to);
      hi.setMax(st.from);
      hi.setMax(st.to);
    }
    const btVector3 pad(0.01f, 0.01f, 0.01f);
    const auto* broadphase =
        static_cast<const btDbvtBroadphase*>(world_.bt_world().getBroadphase());
    Kept().ground.Gather(*broadphase, lo - pad, hi + pad);
  }

  void Begin(WheelCollider& w, State& st) {
    const float r = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspension_distance, 0.0f);
    const Quaternion rot = w.transform().rotation();
    const btVector3& from = st.from;
    const btVector3& to = st.to;
    ClosestRayQuery q(from, to);
    q.filter.layer_mask = world_.CollisionMask(w.object().layer());
    q.filter.exclude = &body_;
    Kept().ground.RayTest(from, to, q);
    w.grounded_ = q.collider != nullptr;
    if (!w.grounded_) {
      w.compression_ = 0;
      w.hit_ = WheelHit();
      w.hit_collider_.Reset();
      return;
    }
    const float d = q.m_closestHitFraction * (travel + r);
    w.compression_ = std::clamp(travel - (d - r), 0.0f, travel);
    const btVector3 n = q.normal.normalized();
    st.point = from.lerp(to, q.m_closestHitFraction);
    const btVector3 heading =
        ToBt(rot * (Quaternion::AngleAxis(w.steer_angle, Vector3::Up()) * Vector3::Forward()));
    btVector3 fwd = heading - n * n.dot(heading);
    if (fwd.length2() < 1e-8f) fwd = st.up.cross(n).cross(n);
    st.fwd = fwd.normalized();
    st.side = n.cross(st.fwd);
    st.rel = st.point + st.up * w.force_app_point_distance - com_;
    st.ground = nullptr;
    if (btRigidBody* g = const_cast<btRigidBody*>(btRigidBody::upcast(q.m_collisionObject))) {
      if (g->getInvMass() > 0) {
        st.ground = g;
        st.ground_rel = st.point - g->getCenterOfMassPosition();
      }
    }
    st.inv_fwd = InvMass(st, st.fwd);
    st.inv_side = InvMass(st, st.side);
    w.hit_ = WheelHit();
    w.hit_.point = FromBt(st.point);
    w.hit_.normal = FromBt(n);
    w.hit_.forward_dir = FromBt(st.fwd);
    w.hit_.sideways_dir = FromBt(st.side);
    w.hit_collider_ = q.collider;
  }

  btVector3 RelativeVelocity(const State& st) const {
    btVector3 v = body_.getVelocityInLocalPoint(st.rel);
    if (st.ground) v -= st.ground->getVelocityInLocalPoint(st.ground_rel);
    return v;
  }

  void Push(State& st, const btVector3& impulse) {
    body_.applyImpulse(impulse, st.rel);
    if (st.ground) {
      st.ground->activate(true);
      st.ground->applyImpulse(-impulse, st.ground_rel);
    }
  }

  float InvMass(const State& st, const btVector3& dir) const {
    return InvEffectiveMass(&body_, st.rel, dir) + InvEffectiveMass(st.ground, st.ground_rel, dir);
  }

  void Substep(WheelCollider& w, State& st, float h) {
    const float r = std::max(w.radius, 0.01f);
    const float inertia = std::max(0.5f * w.mass * r * r, 1e-3f);
    float omega = w.angular_velocity_ +
                  (w.motor_torque - w.wheel_damping_rate * w.angular_velocity_) * h / inertia;
    float brake = std::abs(w.brake_torque);
    if (w.grounded_) {
      const float load = Suspension(w, st, h);
      brake += kRollingResistance * load * r;
      omega = Tyre(w, st, h, omega, inertia, brake, load);
    }
    const float stop = brake * h / inertia;
    omega = std::abs(omega) <= stop ? 0.0f : omega - Sign(omega) * stop;
    w.angular_velocity_ = omega;
    w.spin_angle_ = std::fmod(w.spin_angle_ + omega * h * 180.0f / kPi, 360.0f);
  }

  // Applies the spring and damper; returns the load on the tyre.
  float Suspension(WheelCollider& w, State& st, float h) {
    const btVector3 v = RelativeVelocity(st);
    const float compression_rate = -v.dot(st.up);
    const JointSpring& s = w.suspension_spring;
    const float force = std::max(0.0f, w.sprung_mass_ * gravity_ +
                                           s.spring * (w.compression_ - st.rest_compression) +
                                           s.damper * compression_rate);
    Push(st, st.up * (force * h));
    w.hit_.force = force;
    return force;
  }

  // Friction impulses along and across the tyre; returns the wheel's spin after them.
  float Tyre(WheelCollider& w, State& st, float h, float omega, float inertia, float brake,
             float load) {
    const float r = std::max(w.radius, 0.01f);
    const btVector3 v = RelativeVelocity(st);
    const float v_long = v.dot(st.fwd);
    const float v_lat = v.dot(st.side);
    const float inv_f = st.inv_fwd;
    const float inv_s = st.inv_side;
    const float slip = omega * r - v_long;
    // Impulse that zeroes the slip: with the wheel held still when the brake can hold it.
    float want_f = inv_f > 0 ? -v_long / inv_f : 0;
    const float brake_needed = inertia * omega - want_f * r;
    if (std::abs(brake_needed) > brake * h) {
      const float held = omega - Sign(brake_needed) * brake * h / inertia;
      want_f = (held * r - v_long) / (inv_f + r * r / inertia);
    }
    float want_s = inv_s > 0 ? -v_lat / inv_s : 0;
    const float max_f = w.forward_friction.Evaluate(slip) * load * h;
    const float max_s = w.sideways_friction.Evaluate(v_lat) * load * h;
    const float a = max_f > 0 ? want_f / max_f : (want_f != 0 ? 1e9f : 0.0f);
    const float b = max_s > 0 ? want_s / max_s : (want_s != 0 ? 1e9f : 0.0f);
    const float e = a * a + b * b;
    if (e > 1) {
      const float k = 1.0f / std::sqrt(e);
      want_f = a * k * max_f;
      want_s = b * k * max_s;
    }
    Push(st, st.fwd * want_f + st.side * want_s);
    w.hit_.forward_slip = slip;
    w.hit_.sideways_slip = v_lat;
    return omega - want_f * r / inertia;
  }

  PhysicsWorld& world_;
  Rigidbody& rb_;
  btRigidBody& body_;
  float dt_;
  btVector3 com_;
  float gravity_ = 9.81f;
  // Lists kept from step to step and car to car: a vehicle's step allocates nothing.
  struct Scratch {
    std::vector<State> states;
    std::vector<btVector3> cols;
    std::vector<float> masses;
    GroundLeaves ground;
  };
  static Scratch& Kept() {
    static thread_local Scratch scratch;
    return scratch;
  }
  std::vector<State>& states_ = Kept().states;
};

void SimulateVehicle(PhysicsWorld& world, Rigidbody& body, float dt) {
  VehicleStep(world, body, dt).Run();
}

}  // namespace eng
