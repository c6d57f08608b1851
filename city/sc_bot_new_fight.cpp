// The bot brain's fighting: the two enemy searches, aiming with the difficulty's wobble and
// tolerance, and the firing gate that lets a burst's spread settle.
#include <cmath>
#include <initializer_list>

#include "characters/sc_man.h"
#include "city/bot_sight.h"
#include "city/sc_bot_new.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "game_base/class_weapon.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"
#include "weapons/sc_weapon.h"

namespace {

// Shared by both sides of one rule: above this speed a turret vehicle keeps its crew from
// searching on foot, and at or below it a newly found enemy may make the bot get out.
constexpr float kSlowVehicle = 2;
constexpr float kDodgeArrived = 1;
constexpr float kWobbleSpeed = 2;
constexpr float kWobbleArrived = 0.1f;
// Guards the divisions and look rotations below against a vector of almost no length.
constexpr float kNear = 0.00001f;

eng::Vector3 SpineOf(const sc_man& man) {
  if (const eng::Transform* spine = man.spine.Get()) return spine->position();
  return man.CamPointPosition();
}

// The enemy's vehicle when it sits in one, else its spine.
eng::Vector3 AimTargetOf(const sc_man& man) {
  if (const sc_vehicle* vehicle = man.script_vehicle.Get()) return vehicle->transform().position();
  return SpineOf(man);
}

// Accepts null, so a character without a vehicle can be passed straight in.
const eng::Transform* RootOf(const eng::Component* component) {
  return component ? component->transform().root() : nullptr;
}

// A line from `from` to `to` first meets `target` or its vehicle; the roots in `skip` (the
// looker and its vehicle) are seen through.
bool Sees(const eng::Vector3& from, const eng::Vector3& to, uint32_t mask, const sc_man& target,
          std::initializer_list<const eng::Transform*> skip) {
  const SightLine sight = LookAlong(from, to, skip, mask);
  if (sight.touching) return true;
  // The check that something was hit comes first: a target on foot has a null vehicle root, which
  // would otherwise equal the null of a ray that met nothing.
  return sight.first &&
         (sight.first == RootOf(&target) || sight.first == RootOf(target.script_vehicle.Get()));
}

float Flat(const eng::Vector3& v) {
  return std::hypot(v.x, v.z);
}

}  // namespace

// Needs a living reference in enemy and a character; neither is checked here.
void sc_bot_new::Fight(float dt) {
  sc_man& man = *Man();
  const sc_man& foe = *enemy;
  const eng::Vector3 spine = SpineOf(foe);
  target_distance = eng::Vector3::Distance(man.transform().position(), spine);
  const eng::Vector3 aim = spine + offset_target_pos;
  const eng::Vector3 look = aim - man.CamPointPosition();
  if (look.Magnitude() > kNear) target_angle = eng::Quaternion::LookRotation(look).EulerAngles();
  // Both errors are taken before the character is turned below, so a shot needs the facing it
  // already had to be close enough. At difficulty 5 the tolerance is 10 degrees. DeltaAngle wraps,
  // so 350 against 10 counts as 20.
  const float pitch_error = std::abs(eng::Mathf::DeltaAngle(man.rotation.x, target_angle.x));
  const float yaw_error =
      std::abs(eng::Mathf::DeltaAngle(man.transform().euler_angles().y, target_angle.y));
  man.SetRotationY(target_angle.y, 1);
  man.SetRotationX(target_angle.x);
  const float tolerance = AimTolerance(Difficulty());
  sc_weapon* weapons = Weapons();
  // Aim decides only about firing; dodging and the wobble go on while the bot is still turning.
  if (pitch_error < tolerance && yaw_error < tolerance && weapons) AimAndFire(man, *weapons);
  FightMove(man);
  Wobble(dt);
}

void sc_bot_new::AimAndFire(sc_man& man, sc_weapon& weapons) {
  const ClassWeapon* weapon = weapons.Current();
  if (!weapon) return;
  weapons.zoom = target_distance > 20 && weapon->cross >= 1 && !weapons.reload;
  // The flag separates two phases: fire until FireGate clears it, then hold until the spread is
  // back to the weapon's base accuracy. The frame that sets it again does not fire; the next call
  // does.
  if (accuracy_can_fire) {
    const eng::Vector3 aimed =
        eng::Quaternion::Euler(man.rotation.x, man.transform().euler_angles().y, 0) *
        eng::Vector3::Forward();
    // The shot follows the character's present pitch and yaw, not target_angle, so the remaining
    // aiming error shows in where it goes.
    weapons.Fire(man.CamPointPosition(), aimed, true);
  } else if (weapons.accuracy - weapons.accuracy_run <= weapon->accuracy) {
    accuracy_can_fire = true;
  }
  FireGate(weapons, *weapon);
  FightPos();
}

// Stops a burst once the spread has grown past what the distance and difficulty allow.
void sc_bot_new::FireGate(sc_weapon& weapons, const ClassWeapon& weapon) {
  // Measured the same way as in AimAndFire, with accuracy_run taken off; the two checks must agree
  // or the burst would stop and resume on different scales.
  const float spread = weapons.accuracy - weapons.accuracy_run;
  if (spread > SpreadTolerance(weapon, target_distance, Difficulty())) accuracy_can_fire = false;
}

void sc_bot_new::FightMove(sc_man& man) {
  if (!go_fire) {
    // Without a dodge under way the bot stands still while it fights, so a direction left over
    // from walking must be cleared.
    man.direction = eng::Vector3::Zero();
    return;
  }
  eng::Vector3 to = go_fire_pos - man.transform().position();
  to.y = 0;
  const float d = Flat(to);
  man.direction = d > kNear ? to / d : eng::Vector3::Zero();
  // Ends the dodge one metre short of the point; the direction set above still holds for this
  // frame and the next call zeroes it.
  if (d < kDodgeArrived) go_fire = false;
}

void sc_bot_new::Wobble(float dt) {
  // The aim offset glides toward a random point at 2 metres a second and draws a new one on coming
  // within 0.1. The amplitude uses whole-number division: difficulty 5 gives (10 - 5) / 4 = 1, so
  // each axis lies within one metre, while 7 gives 0 and the offset settles on the spine.
  offset_target_pos =
      eng::Vector3::MoveTowards(offset_target_pos, offset_target_pos_random, kWobbleSpeed * dt);
  if (eng::Vector3::Distance(offset_target_pos, offset_target_pos_random) >= kWobbleArrived) {
    return;
  }
  const auto a = static_cast<float>(WobbleAmplitude(Difficulty()));
  auto& random = runtime().random();
  offset_target_pos_random = {random.Range(-a, a), random.Range(-a, a), random.Range(-a, a)};
}

// Calls itself again through Invoke by its name, so renaming the method means changing that string
// too. A dead character returns before the call and the chain ends.
void sc_bot_new::FindEnemy() {
  sc_man* man = Man();
  if (!man || man->death) return;
  // Scheduled ahead of the other early returns, so a search without a weapon or with a kept enemy
  // still leads to the next one.
  Invoke("FindEnemy", SearchDelay());
  if (const sc_vehicle* vehicle = man->script_vehicle.Get()) {
    if (man->vehicle_place != 0) {
      // A passenger forgets its enemy at each search, so whoever the search below finds goes
      // through EnemyFound again, which may take it out of the vehicle.
      enemy = nullptr;
    } else {
      VehicleFindEnemy();
    }
    // In a moving turret vehicle the search with the hand weapon is skipped; in a slow one it
    // follows and may replace the turret's choice.
    if (vehicle->script_turret && vehicle->net_speed > kSlowVehicle) return;
  }
  const sc_weapon* weapons = Weapons();
  const ClassWeapon* weapon = weapons ? weapons->Current() : nullptr;
  const WorldAssets* game = Game();
  if (!weapon || !game) {
    enemy = nullptr;
    return;
  }
  const auto range = static_cast<float>(weapon->range);
  const auto min_range = static_cast<float>(weapon->min_range);
  const auto mask = static_cast<uint32_t>(game->see_bot);
  const eng::Vector3 eye = man->CamPointPosition();
  // An enemy still in range and in sight is kept even when another has come nearer, which stops
  // the bot from switching back and forth.
  if (enemy && KeepsEnemy(eye, min_range, range, mask)) return;
  enemy = nullptr;
  if (sc_man* found = NearestEnemy(eye, min_range, range, mask)) EnemyFound(*found);
}

bool sc_bot_new::KeepsEnemy(const eng::Vector3& from, float min_range, float range, uint32_t mask) {
  const sc_man& man = *Man();
  const sc_man& foe = *enemy;
  if (foe.death) return false;
  const float d = eng::Vector3::Distance(man.transform().position(), foe.transform().position());
  // Both limits are strict: with a range of 50 an enemy at exactly 50 metres is dropped.
  if (!(d > min_range && d < range)) return false;
  // Range is measured between the two bodies, while sight runs from the bot's eye to the enemy's
  // vehicle, or to its spine on foot.
  return Sees(from, AimTargetOf(foe), mask, foe, {RootOf(&man), RootOf(man.script_vehicle.Get())});
}

bool sc_bot_new::IsCandidate(const sc_man& other) const {
  const sc_man* man = script_man.Get();
  const sc_player_network* own = man ? man->player_info.Get() : nullptr;
  const sc_player_network* theirs = other.player_info.Get();
  // Both sides need a participant record, since without one there is no team to compare; the bot
  // itself and the dead are left out.
  return &other != man && !other.death && own && theirs && own->team != theirs->team;
}

sc_man* sc_bot_new::NearestEnemy(const eng::Vector3& from, float min_range, float range,
                                 uint32_t mask) {
  const sc_man& man = *Man();
  const WorldAssets* game = Game();
  if (!game || !man.player_info) return nullptr;
  const eng::Vector3 here = man.transform().position();
  sc_man* best = nullptr;
  float bound = range;
  for (const eng::Ref<sc_man>& ref : game->man) {
    sc_man* other = ref.Get();
    if (!other || !IsCandidate(*other)) continue;
    const float d = eng::Vector3::Distance(here, other->transform().position());
    // The bound shrinks to each accepted enemy, so the nearest one in sight wins and farther ones
    // cost no sight ray. With range 50 and visible enemies at 30, 40 and 20 metres, the second is
    // passed over and the third chosen.
    if (!(d > min_range && d < bound)) continue;
    if (!Sees(from, SpineOf(*other), mask, *other,
              {RootOf(&man), RootOf(man.script_vehicle.Get())})) {
      continue;
    }
    best = other;
    bound = d;
  }
  return best;
}

void sc_bot_new::EnemyFound(sc_man& found) {
  sc_man& man = *Man();
  // In a vehicle no faster than 2 the bot gets out to fight, unless it sits in place 0 of one with
  // a turret.
  if (const sc_vehicle* vehicle = man.script_vehicle.Get();
      vehicle && vehicle->net_speed <= kSlowVehicle &&
      (!vehicle->script_turret || man.vehicle_place != 0)) {
    man.OutVehicle(false);
  }
  enemy = &found;
  // In the modes won by a goal a bot walking its goal goes on and fires on the move.
  if (CarriesFlag() || (GoalMode() && target)) {
    DontStopAndFire();
  } else if (runtime().random().Range(0, 3) == 0) {
    // Otherwise one find in three starts a dodge to a firing position.
    GoFire();
  }
  sc_weapon* weapons = Weapons();
  const ClassWeapon* weapon = weapons ? weapons->Current() : nullptr;
  // Also clears the weapon's target when the held weapon does not seek one, so none is left from a
  // previous weapon or enemy.
  if (weapons) weapons->target = weapon && weapon->auto_find_target ? &found.object() : nullptr;
}

void sc_bot_new::VehicleFindEnemy() {
  sc_man& man = *Man();
  sc_vehicle* vehicle = man.script_vehicle.Get();
  if (man.death || !vehicle || man.vehicle_place != 0 || !vehicle->script_turret) return;
  const sc_vehicle_turret& turret = *vehicle->script_turret;
  // Sight and range start at the muzzle when the turret has one, else at the vehicle's own
  // position.
  const eng::Vector3 from =
      turret.shot_point ? turret.shot_point->position() : vehicle->transform().position();
  const auto all = eng::kAllLayers;
  const std::initializer_list<const eng::Transform*> skip = {RootOf(&man), RootOf(vehicle)};
  // The current enemy is held to the far limit alone; the near limit applies to new picks below.
  if (const sc_man* foe = enemy.Get();
      foe && !foe->death &&
      eng::Vector3::Distance(from, foe->transform().position()) < turret.fire_max_range &&
      Sees(from, AimTargetOf(*foe), all, *foe, skip)) {
    return;
  }
  enemy = nullptr;
  const WorldAssets* game = Game();
  if (!game) return;
  float bound = turret.fire_max_range;
  for (const eng::Ref<sc_man>& ref : game->man) {
    sc_man* other = ref.Get();
    if (!other || !IsCandidate(*other)) continue;
    const float d = eng::Vector3::Distance(from, other->transform().position());
    if (!(d > turret.fire_min_range && d < bound)) continue;
    if (!Sees(from, SpineOf(*other), all, *other, skip)) continue;
    // Set directly, without EnemyFound, so a turret's find starts no dodge and does not make the
    // bot leave the vehicle.
    enemy = other;
    bound = d;
  }
}
