// A vehicle that falls out of the world: with someone alive aboard it is put back where its
// owner last saw it stand on the ground; empty, or as a wreck, it is removed, so that whatever
// placed it can make a new one.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Faster than this up or down, the vehicle is not standing.
constexpr float kStandingVerticalSpeed = 2;
// A put-back vehicle is dropped from this height over its old place.
constexpr float kPutBackLift = 0.5f;

}  // namespace

void sc_vehicle::UpdateFall(float dt) {
  if (transform().position().y < kWorldFloor) return FellOutOfTheWorld();
  ground_pose_timer += dt;
  if (ground_pose_timer < kGroundPoseSeconds) return;
  ground_pose_timer = 0;
  if (!StandsOnGround()) return;
  ground_pose_known = true;
  ground_position = transform().position();
  ground_rotation = {0, transform().euler_angles().y, 0};
}

bool sc_vehicle::StandsOnGround() const {
  if (rigid_body && std::abs(rigid_body->velocity().y) > kStandingVerticalSpeed) return false;
  const eng::Transform* self = transform().root();
  const eng::Vector3 from = transform().position() + eng::Vector3::Up() * size.y;
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(from, eng::Vector3::Down(), size.y + kGroundProbe,
                                eng::kDefaultRaycastLayers, eng::QueryTriggerInteraction::kIgnore)) {
    const eng::Transform* t = hit.transform();
    if (t && t->root() != self) return true;
  }
  return false;
}

void sc_vehicle::FellOutOfTheWorld() {
  const bool keep = !death && HasLivingOccupant();
  eng::Log::Info("sc_vehicle: ", object().name(), " fell out of the world; ",
                 keep ? "put back on the ground" : "removed");
  if (keep) return PutBackOnGround();
  RemoveVehicle();
}

void sc_vehicle::PutBackOnGround() {
  const eng::Vector3 at = ground_pose_known ? ground_position : start_position;
  PlaceAt(at + eng::Vector3::Up() * kPutBackLift,
          ground_pose_known ? ground_rotation : start_rotation);
}
