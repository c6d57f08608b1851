// The area effects' hit rules of the world registry: a blast damages doors, animals,
// characters and vehicles and pushes loose bodies; a flash blinds who faces it; a fire burns who
// stands in it. They run on the peer that created the effect, each body once per effect.
#include <algorithm>
#include <cmath>
#include <set>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_door.h"
#include "game/sc_game.h"
#include "game/sc_target.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_explosion.h"

namespace {

constexpr float kDoorFactor = 1000;
constexpr float kAnimalFactor = 100;
constexpr float kVehicleFactor = 50;
constexpr float kPlayerPushFactor = 0.1f;
constexpr float kCharacterForceFactor = 0.05f;
constexpr float kUpwardsModifier = 1;
constexpr float kFlashAngleScale = 30;
// Nearer than this counts as this near: the quotient radius / distance stays finite.
constexpr float kNearest = 0.001f;

int ToInt(float amount) {
  return eng::Mathf::SaturateToInt(std::trunc(amount));
}

// How much nearer than the rim: 1 at the rim, 2 at half the radius.
float Nearness(float radius, float distance) {
  return radius / std::max(distance, kNearest);
}

eng::Vector3 SpineOf(const sc_man& man) {
  if (const eng::Transform* spine = man.spine.Get()) return spine->position();
  return man.transform().position() + eng::Vector3::Up();
}

// The line from the blast to the character's spine; `hit` gets what it met first.
bool LineToSpine(const sc_game& game, const eng::Vector3& p, const sc_man& man,
                 eng::RaycastHit* hit) {
  return eng::Physics::Linecast(p, SpineOf(man), hit, static_cast<uint32_t>(game.layer_shot));
}

bool HitsMan(const eng::RaycastHit& hit, const sc_man& man) {
  const eng::Transform* t = hit.transform();
  return t && (t == &man.transform() || t->root() == &man.transform());
}

// Living characters within the effect's radius, with their distance.
template <class F>
void ForNearMen(const sc_game& game, const sc_explosion& effect, F&& act) {
  const eng::Vector3 p = effect.transform().position();
  // The act may change the list (a death); walk a copy.
  const std::vector<eng::Ref<sc_man>> men = game.man;
  // A character listed twice is still hit once.
  std::set<const sc_man*> seen;
  for (const eng::Ref<sc_man>& ref : men) {
    sc_man* man = ref.Get();
    if (!man || man->death || !seen.insert(man).second) continue;
    const float b = eng::Vector3::Distance(man->transform().position(), p);
    if (b < effect.radius) act(*man, b);
  }
}

}  // namespace

void sc_game::Explosion(const sc_explosion& effect) {
  if (!(effect.radius > 0)) return;
  ExplosionProps(effect);
  ExplosionMen(effect);
  ExplosionVehicles(effect);
}

// Doors and animals take damage by how near their bounds come; loose bodies are pushed.
void sc_game::ExplosionProps(const sc_explosion& effect) {
  const eng::Vector3 p = effect.transform().position();
  std::set<const eng::Object*> damaged;
  std::set<const eng::Rigidbody*> pushed;
  for (eng::Collider* collider : eng::Physics::OverlapSphere(p, effect.radius)) {
    if (!collider) continue;
    const float d = eng::Vector3::Distance(p, collider->ClosestPointOnBounds(p));
    const float f = 1 - std::min(1.0f, d / effect.radius);
    eng::Object& root = collider->transform().root()->object();
    if (damaged.insert(&root).second) {
      if (auto* door = root.GetComponent<sc_door>()) door->Damage(f * effect.damage * kDoorFactor);
      if (auto* animal = root.GetComponent<sc_animal>(); animal && !animal->death) {
        animal->Damage(f * effect.damage * kAnimalFactor);
      }
    }
    if (auto* target = collider->object().GetComponentInParent<sc_target>()) target->Knock();
    eng::Rigidbody* body = collider->attached_rigidbody();
    if (!body) body = root.GetComponent<eng::Rigidbody>();
    if (!body || body->object().GetComponent<sc_man>() || !pushed.insert(body).second) continue;
    if (root.CompareTag("Projectile")) continue;
    const float push = root.CompareTag("Player") ? kPlayerPushFactor : 1;
    body->AddExplosionForce(f * effect.force * push, p, effect.radius, kUpwardsModifier);
  }
}

// Characters in the open take more the nearer they stand; cover spares them.
void sc_game::ExplosionMen(const sc_explosion& effect) {
  const eng::Vector3 p = effect.transform().position();
  sc_man* attacker = sc_man::Of(effect.parent_man.Get());
  ForNearMen(*this, effect, [&](sc_man& man, float b) {
    eng::RaycastHit hit;
    const bool line = LineToSpine(*this, p, man, &hit);
    if (effect.check_walls && !(line && HitsMan(hit, man))) return;
    const eng::Vector3 to = man.transform().position() - p;
    const eng::Vector3 direction = to.Magnitude() > 1e-5f ? to.Normalized() : eng::Vector3::Zero();
    const float near = Nearness(effect.radius, b);
    const float force = effect.force * near * kCharacterForceFactor;
    HitPlayer(attacker, &man, line ? hit.point : eng::Vector3::Zero(), direction,
              static_cast<float>(ToInt(near * effect.damage)), force, effect.weapon, false);
  });
}

void sc_game::ExplosionVehicles(const sc_explosion& effect) {
  const eng::Vector3 p = effect.transform().position();
  sc_man* attacker = sc_man::Of(effect.parent_man.Get());
  const std::vector<eng::Ref<sc_vehicle>> vehicles = vehicle;
  std::set<const sc_vehicle*> seen;
  for (const eng::Ref<sc_vehicle>& ref : vehicles) {
    sc_vehicle* car = ref.Get();
    if (!car || car->death || !seen.insert(car).second) continue;
    const float a = eng::Vector3::Distance(car->transform().position(), p);
    if (a >= effect.radius) continue;
    const float amount = Nearness(effect.radius, a) * effect.damage * kVehicleFactor;
    HitVehicle(car, static_cast<float>(ToInt(amount)), attacker);
  }
}

// Who sees the flash is blinded by how squarely he faces it: 180 degrees is straight at it.
void sc_game::Flash(const sc_explosion& effect) {
  if (!(effect.radius > 0)) return;
  const eng::Vector3 p = effect.transform().position();
  ForNearMen(*this, effect, [&](sc_man& man, float g) {
    eng::RaycastHit hit;
    if (!LineToSpine(*this, p, man, &hit) || !HitsMan(hit, man)) return;
    const float alpha = eng::Vector3::Angle(man.transform().position() - p, man.transform().forward());
    const float blind = alpha * (Nearness(effect.radius, g) / kFlashAngleScale) * effect.damage;
    man.Flash(ToInt(blind));
  });
}

void sc_game::Fire(const sc_explosion& effect) {
  sc_man* attacker = sc_man::Of(effect.parent_man.Get());
  ForNearMen(*this, effect, [&](sc_man& man, float) {
    HitSimple(attacker, &man, static_cast<float>(effect.damage), effect.weapon);
  });
}

void sc_game::CreateExplosion(int index, const eng::Vector3& position, float radius, int damage,
                              float force, Character* attacker, int weapon) {
  sc_explosion* area = sc_explosion::Create(*this, index, position, eng::Quaternion::Identity());
  if (!area) return;
  area->radius = radius;
  area->damage = damage;
  area->force = force;
  area->parent_man = attacker;
  area->weapon = weapon;
}
