/*
 * Steers a helicopter by writing its height, steer and throttle each frame while a target is set.
 * The steps build on each other: the commanded height moves towards the wish left by the previous
 * frame, then the heading sets turn and throttle, and last the look around picks the next wish and
 * may take the throttle back to 0. Below the minimum height only the climb runs.
 */
#include "city/sc_helicopter_bot.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game_base/functions.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

using eng::Mathf::Clamp;

void sc_helicopter_bot::Update() {
  if (!script_vehicle) script_vehicle = GetComponent<sc_vehicle>();
  sc_vehicle* v = script_vehicle.Get();
  if (!v) return;
  if (target) Fly(*v, runtime().time().delta_time());
  // Runs with or without a target, so the tank is filled again as soon as it reads 9 or less.
  if (v->gas <= kRefuelBelow) v->gas = v->gas_max;
}

void sc_helicopter_bot::Fly(sc_vehicle& v, float dt) {
  // A followed object overwrites the point each frame; when there is none, the last position stays
  // the target.
  if (target_transform) target_position = target_transform->position();
  const eng::Vector3 at = transform().position();
  target_distance = (target_position - at).Magnitude();
  target_distance_single = std::hypot(target_position.x - at.x, target_position.z - at.z);
  // A jump in the wished height reaches the vehicle as a steady climb or descent: 0.2 m in a frame
  // of 0.02 s.
  v.height = eng::Mathf::MoveTowards(v.height, height, kHeightRate * dt);
  transform_direction = transform().forward();
  if (v.height < min_height) {
    height = min_height;  // climb first; the turn and the throttle wait
    return;
  }
  Head(v);
  PickHeight(v);
}

void sc_helicopter_bot::Head(sc_vehicle& v) {
  target_direction = target_position - transform().position();
  // Right at the target there is no direction to look along, so the last angle is kept.
  if (target_direction.SqrMagnitude() > 1e-6f) {
    target_angle = eng::Quaternion::LookRotation(target_direction).EulerAngles();
  }
  // Repeat first brings the difference into one full turn: a target at 10 and a nose at 350 give
  // -340, which becomes 20.
  const float turn = Functions::AngleSingle180(
      eng::Mathf::Repeat(target_angle.y - transform().euler_angles().y, 360));
  // A turn of 20 degrees steers at 0.5; from 40 degrees on the steering is full.
  v.steer = Clamp(turn / kTurnDivisor, -1.0f, 1.0f);
  // The distance over the ground decides, so hovering high above the target still counts as
  // arrived.
  v.throttle = target_distance_single > kArrived ? kCruise : 0;
}

// Over the ground by the minimum height, else level with the target plus that height; above
// all, 10 m over its own height while something stands ahead. The look ahead runs low over the
// ground too: there a helicopter holding the minimum height would fly into the buildings.
void sc_helicopter_bot::PickHeight(sc_vehicle& v) {
  const eng::Vector3 at = transform().position();
  eng::Vector3 point;
  float distance = 0;
  height = RayPastSelf(at, eng::Vector3::Down(), min_height, &point, &distance)
               ? point.y + min_height
               : target_position.y + min_height;
  // Two seconds of flight at the present speed: 20 m/s looks 40 m ahead. At rest the length is 0
  // and RayPastSelf finds nothing.
  const float look = 2 * (v.rigid_body ? v.rigid_body->velocity().Magnitude() : 0);
  for (const eng::Ref<eng::Object>* ray : {&v.bot_ray_left, &v.bot_ray_right}) {
    const eng::Vector3 from = *ray ? (*ray)->transform().position() : at;
    if (!RayPastSelf(from, transform_direction, look, &point, &distance)) continue;
    height = at.y + kClimbOver;
    // Works only after Head, which sets the throttle. An obstacle at 30 m stops the forward drive
    // while the climb goes on; one at 38 m only raises the height.
    if (distance < kHoverObstacle) v.throttle = 0;
    return;
  }
}

bool sc_helicopter_bot::RayPastSelf(const eng::Vector3& from, const eng::Vector3& dir,
                                    float length, eng::Vector3* point, float* distance) const {
  if (length <= 0) return false;
  const eng::Transform* self = transform().root();
  bool found = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(
           from, dir, length, eng::kDefaultRaycastLayers, eng::QueryTriggerInteraction::kIgnore)) {
    const eng::Transform* t = hit.transform();
    // RaycastAll promises no order, so the nearest hit is kept by comparing. The root test leaves
    // out the helicopter with all its parts.
    if (!t || t->root() == self || (found && hit.distance >= *distance)) continue;
    *point = hit.point;
    *distance = hit.distance;
    found = true;
  }
  return found;
}

void sc_helicopter_bot::Reflect(eng::TypeBuilder<sc_helicopter_bot>& t) {
  t.Field("script_game", &sc_helicopter_bot::script_game);
  t.Field("script_vehicle", &sc_helicopter_bot::script_vehicle);
  t.Field("target_transform", &sc_helicopter_bot::target_transform);
  t.Field("target", &sc_helicopter_bot::target);
  t.Field("target_position", &sc_helicopter_bot::target_position);
  t.Field("min_height", &sc_helicopter_bot::min_height);
  t.Field("height", &sc_helicopter_bot::height);
  t.Field("target_distance", &sc_helicopter_bot::target_distance);
  t.Field("target_distance_single", &sc_helicopter_bot::target_distance_single);
  t.Field("target_direction", &sc_helicopter_bot::target_direction);
  t.Field("transform_direction", &sc_helicopter_bot::transform_direction);
  t.Field("target_angle", &sc_helicopter_bot::target_angle);
}
