// The water-jet hit rule: the fire engine's water puts out fires, and the fire station pays for
// each fire that dies under it.
#include <algorithm>
#include <cmath>

#include "city/sc_factory.h"
#include "city/sc_fire.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/sc_game.h"
#include "game_base/world_rules.h"

namespace {

bool Within(const eng::Object& hit, const eng::Transform* root) {
  for (const eng::Transform* t = &hit.transform(); t; t = t->parent()) {
    if (t == root) return true;
  }
  return false;
}

// The first thing the ray meets past the shooting vehicle's own colliders.
const eng::RaycastHit* FirstHit(eng::RaycastHits& hits, const eng::Transform* ignore) {
  std::sort(hits.begin(), hits.end(),
            [](const eng::RaycastHit& a, const eng::RaycastHit& b) { return a.distance < b.distance; });
  for (const eng::RaycastHit& hit : hits) {
    if (hit.object && !(ignore && Within(*hit.object, ignore))) return &hit;
  }
  return nullptr;
}

}  // namespace

void sc_game::ShotWater(const eng::Vector3& position, const eng::Vector3& direction, float damage,
                        const eng::Transform* ignore) {
  if (!std::isfinite(damage) || direction.SqrMagnitude() < 1e-12f) return;
  eng::RaycastHits hits = eng::Physics::RaycastAll(
      position, direction.Normalized(), kWaterRange, eng::kDefaultRaycastLayers,
      eng::QueryTriggerInteraction::kCollide);
  const eng::RaycastHit* hit = FirstHit(hits, ignore);
  sc_fire* fire = hit ? hit->object->GetComponentInParent<sc_fire>() : nullptr;
  if (!fire || !fire->Burning()) return;
  fire->Damage(damage);
  if (fire->fire_power > 0) return;
  WorldRules* network = script_network.Get();
  if (sc_factory* station = network ? network->fire_department.Get() : nullptr) station->AdMoney();
}
