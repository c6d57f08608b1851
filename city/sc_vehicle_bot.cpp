/*
 * Turns a standing order into steering, throttle and brake values written to the vehicle in
 * Update. GoToTarget and SetTransformPoints store the order; Drive then refreshes a followed man's
 * position, picks a steering point and chooses between stopping, reversing and driving on.
 * Nearness to the target decides first, then a reverse in progress, then the stuck check. The
 * steering helpers read script_vehicle without a null check, so Vehicle must have filled it before
 * they run.
 */
#include "city/sc_vehicle_bot.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Height is dropped so that a slope does not affect the heading. Points that coincide on the
// ground give 0, since a near-zero vector has no direction to look along.
float YawTo(const eng::Vector3& from, const eng::Vector3& to) {
  eng::Vector3 d = to - from;
  d.y = 0;
  if (d.SqrMagnitude() < 1e-8f) return 0;
  return eng::Quaternion::LookRotation(d).EulerAngles().y;
}

float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// The lookup is repeated until a vehicle is found, then cached. A script_game that is already set
// is kept.
sc_vehicle* sc_vehicle_bot::Vehicle() {
  if (!script_vehicle) {
    script_vehicle = GetComponent<sc_vehicle>();
    if (script_vehicle && !script_game) script_game = script_vehicle->script_game;
  }
  return script_vehicle.Get();
}

void sc_vehicle_bot::Update() {
  sc_vehicle* v = Vehicle();
  if (!v) return;
  // Another peer simulates the vehicle: its own driver steers it.
  if (!v->IsOwner()) {
    runtime().Destroy(this);
    return;
  }
  // Without a living driver the controls keep their last values and no fuel is added.
  if (!DriverAlive(*v)) return;
  const float dt = runtime().time().delta_time();
  if (!target) {
    Brake(*v);
  } else {
    Drive(*v, dt);
  }
  Refuel(*v);
}

bool sc_vehicle_bot::DriverAlive(const sc_vehicle& v) const {
  if (v.place.empty()) return false;
  const sc_man* driver = sc_man::Of(v.place[0].man.Get());
  return driver && !driver->death;
}

// The absolute value makes a vehicle rolling backwards count as moving in every distance and speed
// test.
float sc_vehicle_bot::Speed(const sc_vehicle& v) const {
  return std::abs(v.net_speed);
}

// A man in a vehicle is led by one second of its speed.
void sc_vehicle_bot::Follow() {
  const sc_man* man = target_man.Get();
  // With no man, a dead one or one with bank set, target_position stays as it was, so the ordered
  // or last followed position remains the goal.
  if (!man || man->death || man->bank) return;
  if (const sc_vehicle* his = man->script_vehicle.Get()) {
    target_position = his->transform().position() + his->transform().forward() * Speed(*his);
  } else {
    target_position = man->transform().position();
  }
}

eng::Vector3 sc_vehicle_bot::SteeringPoint() const {
  // Close in, the route and the path are ignored: with a stop_distance of 20 the driver heads
  // straight for the target from under 40 away. Farther out a route point goes before a path
  // corner, and an empty route entry falls through to the path.
  if (target_distance < 2 * stop_distance) return target_position;
  const auto index = static_cast<size_t>(point_transform_index);
  if (index < point_transform.size() && point_transform[index]) {
    return point_transform[index]->position();
  }
  if (point >= 0 && static_cast<size_t>(point) < path.corners.size()) {
    return path.corners[static_cast<size_t>(point)];
  }
  return script_vehicle->transform().position();
}

// The heading error becomes a steer value in -1..1: 20 degrees off gives 20 / 40 = 0.5, and from
// 40 degrees on the wheel is at full lock.
float sc_vehicle_bot::SteerTarget(const eng::Vector3& to) const {
  const eng::Transform& t = script_vehicle->transform();
  const float turn = eng::Mathf::DeltaAngle(t.euler_angles().y, YawTo(t.position(), to));
  return std::clamp(turn / kTurnDivisor, -1.0f, 1.0f);
}

// Measures the angle between the vehicle's heading and the leg that follows the corner it is
// driving to. At the last corner or without a path there is no such leg and the result is 0.
float sc_vehicle_bot::BendAngle() const {
  const size_t next = static_cast<size_t>(point) + 1;
  if (point < 0 || next >= path.corners.size()) return 0;
  const float leg = YawTo(path.corners[next - 1], path.corners[next]);
  return eng::Mathf::DeltaAngle(leg, script_vehicle->transform().euler_angles().y);
}

void sc_vehicle_bot::SteerToward(sc_vehicle& v, float s, float rate, float dt) const {
  // Each frame closes a share of the remaining gap: rate 10 at a dt of 0.02 closes a fifth. The
  // clamp keeps a long frame from overshooting s.
  v.steer = eng::Mathf::Lerp(v.steer, s, std::clamp(rate * dt, 0.0f, 1.0f));
}

void sc_vehicle_bot::Brake(sc_vehicle& v) const {
  v.brake = true;
  v.brake_index = 1;
  v.throttle = 0;
}

void sc_vehicle_bot::Drive(sc_vehicle& v, float dt) {
  Follow();
  const float speed = Speed(v);
  // SteeringPoint reads target_distance, so the distance has to be updated first, and Follow has
  // to move the target before that.
  target_distance = eng::Vector3::Distance(v.transform().position(), target_position);
  point_position = SteeringPoint();
  const float s = SteerTarget(point_position);
  // The stopping zone grows with speed: at speed 10 and a stop_distance of 20 it starts at 30.
  // Returning here also keeps a wait at the target from counting as being stuck.
  if (target_distance < stop_distance + speed) {
    SteerToward(v, s, kSteerRate, dt);
    const sc_man* man = target_man.Get();
    const sc_vehicle* his = man && !man->death ? man->script_vehicle.Get() : nullptr;
    // A followed vehicle that is still moving is kept up with instead of braked for.
    if (his && Speed(*his) > kFollowKeepsDriving) {
      ThrottleRule(v);
    } else {
      Brake(v);
    }
    return;
  }
  if (back_speed) {
    Reverse(v, dt);
    return;
  }
  StuckCheck(speed, dt);
  const float dp = FlatDistance(v.transform().position(), point_position);
  // A faster vehicle moves on to the next point earlier. With a size.z of 5 and a speed of 10 the
  // point counts as reached within 5 - 2 + 2 = 5.
  if (dp > v.size.z - 2 + speed / 5) {
    DriveOn(v, s, dp, dt);
  } else {
    AdvanceRoute(v, s, dt);
  }
  // Runs last because it bends the steer value the route has just written.
  if (racer) Avoid(v, dt);
}

void sc_vehicle_bot::DriveOn(sc_vehicle& v, float s, float dp, float dt) {
  SteerToward(v, s, kSteerRate, dt);
  const float speed = Speed(v);
  // At speed 20 a corner is looked at from under 50 away; if the next leg then turns off by more
  // than 35 degrees, the driver brakes.
  if (speed > kBendSpeed && dp < speed + kBendLook && std::abs(BendAngle()) > kBendDegrees) {
    v.brake = true;
    v.brake_index = 1;
    return;
  }
  ThrottleRule(v);
}

void sc_vehicle_bot::ThrottleRule(sc_vehicle& v) const {
  // The factor scales the speed before it is compared with the cap: with max_speed 200 the
  // throttle closes from about 74 on (200 / 2.7).
  v.throttle = Speed(v) * kSpeedFactor < static_cast<float>(max_speed) ? throttle : 0;
  v.brake = false;
}

void sc_vehicle_bot::StuckCheck(float speed, float dt) {
  if (speed >= kCrawlSpeed) return;
  // Slow time adds up over separate spells, since a faster frame leaves bs_timer unchanged.
  bs_timer += dt;
  if (bs_timer <= kStuckSeconds) return;
  back_speed = true;
  back_steer = runtime().random().Range(-1, 2);
  bs_timer = 0;
}

void sc_vehicle_bot::Reverse(sc_vehicle& v, float dt) {
  v.brake = false;
  v.throttle = -throttle;
  SteerToward(v, static_cast<float>(back_steer), kBackSteerRate, dt);
  // The timer is shared with StuckCheck, which zeroes it when reversing starts; zeroing it again
  // at the end gives the next stuck check its full five seconds.
  bs_timer += dt;
  if (bs_timer <= kReverseSeconds) return;
  back_speed = false;
  bs_timer = 0;
}

// The steering point is reached: on to the next route point or path corner. A route that does
// not loop stays at its last point and drives on toward it while the target is still ahead.
void sc_vehicle_bot::AdvanceRoute(sc_vehicle& v, float s, float dt) {
  // While a route is set the path corner does not advance. With three points the index runs 0, 1,
  // 2 and then wraps to 0 only if restart is set.
  if (!point_transform.empty()) {
    const int last = static_cast<int>(point_transform.size()) - 1;
    if (point_transform_index < last) {
      ++point_transform_index;
    } else if (restart) {
      point_transform_index = 0;
    } else if (target_distance > Speed(v) + stop_distance) {
      DriveOn(v, s, target_distance, dt);
    }
    return;
  }
  // The index stops at the last corner, so it stays valid for SteeringPoint.
  if (point + 1 < static_cast<int>(path.corners.size())) ++point;
}

void sc_vehicle_bot::Avoid(sc_vehicle& v, float dt) {
  if (!v.bot_ray_right || !v.bot_ray_left) return;
  racer_timer += dt;
  if (racer_timer > kRacerCheckSeconds) {
    racer_timer = 0;
    const float length = Speed(v) + 1;
    // New rays are cast only while no avoidance is running and the wheel is turned less than
    // halfway. The left side is tried only when the right is free, so one check sets at most one
    // flag.
    if (!collision_right && !collision_left && std::abs(v.steer) < 0.5f) {
      collision_right = SideRayHits(v.bot_ray_right->transform(), length);
      if (!collision_right) collision_left = SideRayHits(v.bot_ray_left->transform(), length);
    }
  }
  if (!collision_right && !collision_left) return;
  SteerToward(v, collision_right ? -1.0f : 1.0f, kSteerRate, dt);
  collision_timer += dt;
  const float speed = Speed(v);
  // Stopped, the avoidance never clears: the driver keeps steering away.
  if (speed > 0 && 20 / (speed * speed) + 0.06f < collision_timer) {
    collision_right = collision_left = false;
    collision_timer = 0;
  }
}

// All hits are examined because the nearest may belong to the bot's own hierarchy. Only objects
// with a Rigidbody on their root count, so scenery without one does not trigger a swerve.
bool sc_vehicle_bot::SideRayHits(const eng::Transform& from, float length) const {
  const eng::Transform* self = transform().root();
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(from.position(), from.forward(), length, eng::kDefaultRaycastLayers,
                                eng::QueryTriggerInteraction::kIgnore)) {
    const eng::Transform* t = hit.transform();
    const eng::Transform* root = t ? t->root() : nullptr;
    if (!root || root == self) continue;
    if (root->object().GetComponent<eng::Rigidbody>()) return true;
  }
  return false;
}

void sc_vehicle_bot::Refuel(sc_vehicle& v) {
  if (v.gas <= kRefuelBelow) v.gas = v.gas_max;
}

// The goal is first moved to the nearest walkable place within kNavSearch. Clearing the corners
// beforehand lets an empty list stand for failure.
bool sc_vehicle_bot::PathTo(const eng::Vector3& goal, eng::NavMeshPath* out) const {
  eng::NavMeshHit hit;
  if (!eng::NavMesh::SamplePosition(goal, &hit, kNavSearch, kWalkableMask)) return false;
  out->corners.clear();
  eng::NavMesh::CalculatePath(transform().position(), hit.position, kWalkableMask, out);
  return !out->corners.empty();
}

// The target, else a point near it, else the last target that had a path; with none the path
// driven so far stays.
void sc_vehicle_bot::PlanPath() {
  // Planning goes into a local path, so a failed search leaves the current path and its corner
  // index untouched.
  eng::NavMeshPath found;
  auto& random = runtime().random();
  const eng::Vector3 shifted =
      target_position + eng::Vector3{static_cast<float>(random.Range(-10, 10)), 0,
                                     static_cast<float>(random.Range(-10, 10))};
  eng::Vector3 reached = target_position;
  if (!PathTo(target_position, &found)) {
    reached = shifted;
    if (!PathTo(shifted, &found)) {
      // A zero vector stands for no earlier target.
      const bool had_old = old_target_position != eng::Vector3::Zero();
      if (!had_old || !PathTo(old_target_position, &found)) return;
      reached = old_target_position;
    }
  }
  path = found;
  point = 0;
  old_target_position = reached;
}

void sc_vehicle_bot::GoToTarget(bool _go, eng::Vector3 _position, float _throttle, int _max_speed,
                                sc_man* _man, bool _navmesh, bool _racer) {
  (void)_go;
  target_man = _man;
  target = true;
  nav_mesh = _navmesh;
  racer = _racer;
  target_position = _position;
  // Updated at once so that Arrived does not judge the new order by the distance of the previous
  // one.
  target_distance = eng::Vector3::Distance(transform().position(), _position);
  throttle = _throttle;
  max_speed = _max_speed;
  // Must follow the assignment of target_position, which the planner reads.
  if (_navmesh) PlanPath();
}

void sc_vehicle_bot::SetTransformPoints(const std::vector<eng::Ref<eng::Transform>>& _points,
                                        bool _restart) {
  point_transform = _points;
  restart = _restart;
  point_transform_index = 0;
}

void sc_vehicle_bot::ClearTransformPoints() {
  point_transform.clear();
  point_transform_index = 0;
}

void sc_vehicle_bot::Racer() {
  // Without this guard repeated calls would keep tripling the cap: 200 becomes 600 once, not 1800.
  if (racer) return;
  racer = true;
  max_speed *= 3;
  throttle = 1;
}

bool sc_vehicle_bot::Arrived() const {
  // Reads the cached vehicle without looking it up, so the answer is false until Vehicle has found
  // one.
  const sc_vehicle* v = script_vehicle.Get();
  return v && target && target_distance < stop_distance + Speed(*v) && Speed(*v) < 1;
}

void sc_vehicle_bot::Dellete() {
  if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>()) runtime().Destroy(agent);
  runtime().Destroy(this);
}

void sc_vehicle_bot::Reflect(eng::TypeBuilder<sc_vehicle_bot>& t) {
  t.Field("script_game", &sc_vehicle_bot::script_game);
  t.Field("target_man", &sc_vehicle_bot::target_man);
  t.Field("target", &sc_vehicle_bot::target);
  t.Field("nav_mesh", &sc_vehicle_bot::nav_mesh);
  t.Field("racer", &sc_vehicle_bot::racer);
  t.Field("target_position", &sc_vehicle_bot::target_position);
  t.Field("restart", &sc_vehicle_bot::restart);
  t.Field("point_transform_index", &sc_vehicle_bot::point_transform_index);
  t.Field("max_speed", &sc_vehicle_bot::max_speed);
  t.Field("stop_distance", &sc_vehicle_bot::stop_distance);
  t.Field("throttle", &sc_vehicle_bot::throttle);
  t.Method("Dellete", &sc_vehicle_bot::Dellete);
  t.Method("Racer", &sc_vehicle_bot::Racer);
}
