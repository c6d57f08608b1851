// Shot and hit rules of the world registry, and the pooled hit effect a shot shows everywhere.
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_door.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_target.h"
#include "game_base/sc_player_network.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_bullet_impact.h"
#include "weapons/sc_weapon.h"

namespace {

// How far along the ray Shot places the returned point when nothing is hit.
constexpr float kMissDistance = 100;
// A direction shorter than this becomes the zero vector instead of being divided by its tiny
// length.
constexpr float kMinDirection = 0.00001f;
// Passed to AddKill in place of a weapon index when a driver dies with his vehicle.
constexpr int kVehicleKillCode = 100;

// Damage amounts become whole numbers by truncation, saturating at the largest int.
int DamageToInt(float amount) {
  // 12.9 becomes 12, and 0.9 becomes 0, so a weak hit can end up doing no damage.
  return eng::Mathf::SaturateToInt(std::trunc(amount));
}

// The pool number written on the hit-effect component of a template; -1 without one.
int TemplatePoolNumber(const eng::Template& templ) {
  // The number is read from the template's JSON, so CreateImpact can look for a pooled effect
  // before it creates anything.
  const nlohmann::json& object = templ.object();
  const auto comps = object.find("components");
  if (comps == object.end() || !comps->is_array()) return -1;
  for (const nlohmann::json& comp : *comps) {
    if (!comp.is_object()) continue;
    const auto type = comp.find("type");
    if (type == comp.end() || !type->is_string() ||
        type->get_ref<const std::string&>() != "sc_bullet_impact") {
      continue;
    }
    const auto fields = comp.find("fields");
    // A hit-effect component without a usable integer index belongs to pool 0. That differs from
    // -1, which means the template has no such component and shows nothing.
    if (fields == comp.end() || !fields->is_object()) return 0;
    const auto index = fields->find("index");
    if (index == fields->end() || !index->is_number_integer()) return 0;
    return index->get<int>();
  }
  return -1;
}

// The collider belongs to the character's own object tree.
bool IsPartOf(const eng::Collider& collider, const sc_man& man) {
  return collider.transform().root() == man.transform().root();
}

}  // namespace

// The whole name must match, including the " (Instance)" ending; a plain "Wood" gives 0. The
// result indexes bullet_decal in CreateImpact, so the table and that list must stay in step.
int sc_game::SurfaceKind(std::string_view material_name) {
  struct Entry {
    std::string_view name;
    int kind;
  };
  static constexpr Entry kTable[] = {
      {"Metal (Instance)", 1},   {"MetallStair (Instance)", 1},  {"Wood (Instance)", 2},
      {"Glass (Instance)", 3},   {"Player (Instance)", 4},       {"Flesh (Instance)", 5},
      {"Water (Instance)", 6},   {"MetalDinamic (Instance)", 7}, {"WoodDinamic (Instance)", 8},
      {"Plastic (Instance)", 9},
  };
  for (const Entry& e : kTable) {
    if (material_name == e.name) return e.kind;
  }
  return 0;
}

float sc_game::DamageFactor() {
  // A damage_factor function, when set, replaces the random draw. Otherwise a damage of 20 ends up
  // between 14 and 26.
  if (damage_factor) return damage_factor();
  return runtime().random().Range(0.7f, 1.3f);
}

// Fires one ray, shows its effect, deals its damage and returns the end point: the place hit, or a
// point 100 units along the ray after a miss.
eng::Vector3 sc_game::Shot(const eng::Vector3& position, const eng::Vector3& direction,
                           float accuracy, float damage, float force, Character* holder,
                           bool ignore_player) {
  sc_man* shooter = sc_man::Of(holder);
  eng::Vector3 aim = direction;
  const float length = aim.Magnitude();
  aim = length < kMinDirection ? eng::Vector3::Zero() : aim / length;

  eng::Random& random = runtime().random();
  // accuracy is the full width of the spread, so larger values scatter more: 4 draws each of the
  // three angles from -2 to 2.
  const float half = accuracy / 2;
  const float ax = random.Range(-half, half);
  const float ay = random.Range(-half, half);
  const float az = random.Range(-half, half);
  const eng::Vector3 spread = eng::Quaternion::Euler(ax, ay, az) * aim;

  static const ClassWeapon kNoWeapon;
  const ClassWeapon* weapon = nullptr;
  if (shooter && shooter->script_weapon) weapon = shooter->script_weapon->Current();
  // A shot without a shooter or a current weapon takes its range, impact number and kill code from
  // a default-made ClassWeapon, so the code below needs no null checks.
  if (!weapon) weapon = &kNoWeapon;

  const float range = static_cast<float>(weapon->ray_range);
  const auto mask = static_cast<uint32_t>(layer_shot);
  eng::RaycastHit hit;
  bool found = eng::Physics::Raycast(position, spread, &hit, range, mask) && hit.collider;
  // The muzzle and the aim origin sit inside the shooter's own body; his colliders never stop
  // his own rays, so the ray goes on to what lies beyond them.
  if (found && ignore_player && shooter && IsPartOf(*hit.collider, *shooter)) {
    // Cleared so that a ray which meets nothing but the shooter's own colliders counts as a miss.
    found = false;
    for (eng::RaycastHit& h : eng::Physics::RaycastAll(position, spread, range, mask)) {
      if (!h.collider || IsPartOf(*h.collider, *shooter)) continue;
      // The hits are not assumed to be sorted, so the nearest one is kept. The first accepted hit
      // always replaces the shooter's own, because found is still false then.
      if (!found || h.distance < hit.distance) hit = std::move(h);
      found = true;
    }
  }
  if (!found) return position + spread * kMissDistance;

  const int kind = SurfaceKind(hit.material_name);
  const eng::Vector3 angles =
      eng::Quaternion::FromToRotation(eng::Vector3::Up(), hit.normal).EulerAngles();
  // The effect is requested before the target is known, so it also appears when the hit does no
  // damage, as with a spared team-mate. CreateImpact is called by name, so the string and the
  // argument order must match its signature.
  eng::RPC(*this, "CreateImpact", eng::RpcTarget::kAll, kind, weapon->impact, hit.point, angles);

  int code = weapon->index;
  // From inside a vehicle, the kill is reported with the vehicle's own code instead of the
  // weapon's.
  if (shooter && shooter->script_vehicle) code = shooter->script_vehicle->kill_list_image;

  eng::Object& hit_object = hit.collider->object();
  eng::Object& root = hit_object.transform().root()->object();
  const eng::Transform* parent = hit_object.transform().parent();
  // Characters, vehicles, doors and animals are looked up on the root of the tree, but a
  // destroyable prop is looked up on the collider's direct parent.
  auto* prop = parent ? parent->object().GetComponent<sc_obj_destroy_network>() : nullptr;
  // The first match takes the hit, so the order matters. A door without health or a dead animal
  // does not match and falls through to the prop and rigid body cases.
  if (auto* man = root.GetComponent<sc_man>()) {
    // Characters get half the shot's force. HitPlayer and HitVehicle also apply DamageFactor,
    // while doors, animals and props get the plain damage.
    HitPlayer(shooter, man, hit.point, spread, damage, force * 0.5f, code, ignore_player);
  } else if (auto* vehicle = root.GetComponent<sc_vehicle>()) {
    HitVehicle(vehicle, damage, shooter);
  } else if (auto* door = root.GetComponent<sc_door>(); door && door->health > 0) {
    door->Damage(damage);
  } else if (auto* animal = root.GetComponent<sc_animal>(); animal && !animal->death) {
    animal->Damage(damage);
  } else if (prop) {
    prop->Damage(DamageToInt(damage));
  } else if (eng::Rigidbody* body = hit.collider->attached_rigidbody()) {
    body->AddForceAtPosition(spread * force, hit.point, eng::ForceMode::kForce);
  }

  // This stands outside the chain above, so a target scores its point in addition to any damage or
  // push.
  if (auto* target = hit_object.GetComponentInParent<sc_target>()) target->AddPoint(hit.point);
  return hit.point;
}

namespace {

// The defence of catalogue entry `index`; 0 when the entry is missing.
int DefenceOf(const std::vector<ClassArmor>& catalogue, int index) {
  // Armour numbers come from the characters, so they are checked against the catalogue before use.
  if (index < 0 || static_cast<size_t>(index) >= catalogue.size()) return 0;
  return catalogue[static_cast<size_t>(index)].defence;
}

// The team a character fights for: its participant record's, else its own.
int TeamOf(const sc_man& man) {
  if (const sc_player_network* record = man.player_info.Get()) return record->team;
  return man.team;
}

// With friendly fire off, team-mates are spared; a hit without attacker never is.
bool Spared(const sc_game& game, const sc_man* attacker, const sc_man& victim) {
  const sc_net_work* rules = game.Network();
  // Without a rules object nobody is spared, just as with friendly fire on.
  if (!rules || rules->friendly_fire || !attacker) return false;
  // An attacker shares his own team, so with friendly fire off this also spares him from his own
  // hits.
  return TeamOf(*attacker) == TeamOf(victim);
}

}  // namespace

void sc_game::HitPlayer(sc_man* attacker, sc_man* victim, const eng::Vector3& point,
                        const eng::Vector3& direction, float damage, float force, int weapon,
                        bool ignore_player) {
  if (!victim) return;
  if (ignore_player && attacker == victim) return;
  float amount = damage * DamageFactor();
  const int bone = victim->FindHitBone(point);
  // A bone number outside the list leaves the tag empty, and the hit is then treated as one on the
  // body.
  const eng::Transform* bone_transform =
      bone >= 0 && static_cast<size_t>(bone) < victim->bone.size()
          ? victim->bone[static_cast<size_t>(bone)].Get()
          : nullptr;
  const std::string_view tag =
      bone_transform ? std::string_view(bone_transform->object().tag()) : std::string_view();
  // A defence of 10 leaves the amount as it is; a worn item whose defence is 0 or below
  // protects nothing.
  if (tag == "head") {
    // Helmet 0 means none is worn. A hit of 40 on the head becomes 20 with a defence of 20 (40 /
    // 2), 80 with a defence of 5 (40 / 0.5), and 120 without protection.
    const int defence = victim->helmet > 0 ? DefenceOf(armor, victim->helmet) : 0;
    if (defence > 0) {
      amount /= static_cast<float>(defence) * 0.1f;
    } else {
      amount *= 3;
    }
  } else if (tag == "hands") {
    // Hits on the hands are halved, and body armour plays no part in them.
    amount *= 0.5f;
  } else if (victim->armor > 0) {
    const int defence = DefenceOf(armor, victim->armor);
    if (defence > 0) amount /= static_cast<float>(defence) * 0.1f;
  }
  // A victim who is already dead takes no more damage, so later hits cannot report the same kill
  // again.
  if (victim->death || Spared(*this, attacker, *victim)) return;
  victim->Damage(DamageToInt(amount), direction * force, point, bone);
  // death was false just above, so if it is true now this hit was the one that killed.
  if (victim->death) AddKill(attacker, victim, weapon);
}

void sc_game::HitVehicle(sc_vehicle* vehicle, float damage, sc_man* attacker) {
  if (!vehicle || vehicle->death) return;
  vehicle->Damage(DamageToInt(damage * DamageFactor()));
  // Only the hit that destroys the vehicle gets past this line, and only the first seat's occupant
  // is reported as killed.
  if (!vehicle->death || vehicle->place.empty()) return;
  if (sc_man* driver = sc_man::Of(vehicle->place.front().man.Get())) {
    AddKill(attacker, driver, kVehicleKillCode);
  }
}

// Damage without a hit place: no bone, armour or push is taken into account, but the random factor
// and the team rule still apply.
void sc_game::HitSimple(sc_man* attacker, sc_man* victim, float damage, int weapon) {
  if (!victim) return;
  const float amount = damage * DamageFactor();
  if (victim->death || Spared(*this, attacker, *victim)) return;
  victim->Damage(DamageToInt(amount), eng::Vector3::Zero(), eng::Vector3::Zero(), 0);
  if (victim->death) AddKill(attacker, victim, weapon);
}

void sc_game::CreateImpact(int kind, int impact, eng::Vector3 position, eng::Vector3 euler) {
  // The numbers arrive through a remote call, so both kind and impact are checked before they
  // index anything.
  if (kind < 0 || static_cast<size_t>(kind) >= bullet_decal.size()) {
    eng::Log::Warn("sc_game: hit effect of surface kind ", kind, " ignored; ", bullet_decal.size(),
                   " surface kinds are known");
    return;
  }
  const ClassDecal& surface = bullet_decal[static_cast<size_t>(kind)];
  // bullet_impact chooses between the surface's full effects and its particle_lod list. The two
  // may differ in length, so impact is checked against the chosen one.
  const std::vector<eng::TemplateRef>& list =
      bullet_impact ? surface.particle : surface.particle_lod;
  if (impact < 0 || static_cast<size_t>(impact) >= list.size()) {
    eng::Log::Warn("sc_game: hit effect ", impact, " of surface kind ", kind,
                   " ignored; the surface has ", list.size(), " effects");
    return;
  }
  const eng::TemplateRef& templ = list[static_cast<size_t>(impact)];
  if (!templ) return;
  const int pool = TemplatePoolNumber(*templ.get);
  if (pool < 0) return;
  if (static_cast<size_t>(pool) >= all_particle.size()) {
    eng::Log::Warn("sc_game: hit effect ", templ.path, " names pool ", pool, " but ",
                   all_particle.size(), " pools exist");
    return;
  }
  // Resizing can move the elements, so it has to come before the references into free_particle are
  // taken.
  if (free_particle.size() < all_particle.size()) free_particle.resize(all_particle.size());

  const eng::Quaternion rotation = eng::Quaternion::Euler(euler);
  auto& idle = free_particle[static_cast<size_t>(pool)].impact;
  auto& in_use = all_particle[static_cast<size_t>(pool)].impact;
  while (!idle.empty() && !idle.front()) idle.erase(idle.begin());
  while (!in_use.empty() && !in_use.front()) in_use.erase(in_use.begin());
  sc_bullet_impact* effect = nullptr;
  // An idle effect is used first, then the oldest one in use if the pool is full; a new one is
  // created only when neither applies.
  if (!idle.empty()) {
    effect = idle.front().Get();
    idle.erase(idle.begin());
  } else if (in_use.size() >= kHitEffectPoolCap) {
    // A full pool hands out its oldest effect at once, so that a burst of hits within one
    // frame (or a flood of remote calls) never grows it.
    effect = in_use.front().Get();
    in_use.erase(in_use.begin());
  } else if (eng::Object* made = runtime().Instantiate(*templ.get, position, rotation)) {
    effect = made->GetComponent<sc_bullet_impact>();
    if (!effect) {
      // An object without the effect component could never be pooled, so it is destroyed at once.
      runtime().Destroy(made);
      return;
    }
  }
  if (!effect) return;
  // A reused effect still stands where it was last shown, so it is moved before it plays.
  effect->transform().set_position(position);
  effect->transform().set_rotation(rotation);
  const AudioClipPath* clip = nullptr;
  if (!surface.sound.empty()) {
    clip = &surface.sound[static_cast<size_t>(
        runtime().random().Range(0, static_cast<int>(surface.sound.size())))];
  }
  static const AudioClipPath kSilent;
  effect->Play(clip ? *clip : kSilent);
  // The live effect's own index decides which pool it joins; the template's number is used only
  // when that index names no pool. Adding it at the back keeps the oldest effect in front.
  if (effect->index >= 0 && static_cast<size_t>(effect->index) < all_particle.size()) {
    all_particle[static_cast<size_t>(effect->index)].impact.emplace_back(effect);
  } else {
    all_particle[static_cast<size_t>(pool)].impact.emplace_back(effect);
  }
}
