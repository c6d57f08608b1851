/*
 * Drives a character on foot by combining a navigation agent for walking with direct turning for
 * aiming. Start sets up the agent and schedules the enemy search, the first node and the weapons,
 * the last two being one-time steps while FindEnemy reschedules itself. Update then chooses each
 * frame: Aim while there is an enemy, FollowPoint otherwise. The go_fire flag links the two,
 * letting the agent move during a fight until DodgeTimer sends it back to its node.
 */
#include "city/sc_bot.h"

#include <cmath>

#include "characters/sc_man.h"
#include "city/bot_sight.h"
#include "city/sc_path_point.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game_base/game_rules_records.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace {

constexpr float kAimTolerance = 15;
constexpr float kDodgeSeconds = 3;
// Below this length a look vector has no usable direction, so Aim keeps the previous angle.
constexpr float kNear = 0.00001f;

eng::Vector3 AimTargetOf(const sc_man& man) {
  if (const sc_vehicle* vehicle = man.script_vehicle.Get()) return vehicle->transform().position();
  return man.spine ? man.spine->position() : man.CamPointPosition();
}

}  // namespace

// A missing character counts as dead, so code that has passed this check may dereference
// script_man.
bool sc_bot::Dead() const {
  const sc_man* man = script_man.Get();
  return !man || man->death;
}

void sc_bot::Start() {
  script_man = GetComponent<sc_man>();
  sc_man* man = script_man.Get();
  script_game = man && man->script_game ? man->script_game.Get() : WorldAssets::Of(*this);
  nav_mesh_agent = GetComponent<eng::NavMeshAgent>();
  if (!nav_mesh_agent) nav_mesh_agent = object().AddComponent<eng::NavMeshAgent>();
  KeepKinematic();
  if (man) man->agility = 5;
  if (eng::NavMeshAgent* agent = nav_mesh_agent.Get()) {
    agent->base_offset = -0.05f;
    agent->angular_speed = 200;
  }
  const WorldRules* network = WorldRules::Of(*this);
  const float buy = network ? static_cast<float>(network->buy_time) : 0;
  auto& random = runtime().random();
  // The waits start after the buying time, which is 0 without world rules. With a buy_time of 10,
  // the first node is looked for 10 to 13 seconds after Start.
  move_timer_max = buy + random.Range(0.0f, 1.5f);
  Invoke("FindEnemy", random.Range(1.5f, 3.0f));
  Invoke("FindNearPoint", buy + random.Range(0.0f, 3.0f));
  Invoke("AddWeapon", random.Range(1.0f, 2.0f));
}

void sc_bot::FindNearPoint() {
  const WorldAssets* game = script_game.Get();
  if (Dead() || !game) return;
  const eng::Vector3 here = script_man->transform().position();
  sc_path_point* nearest = nullptr;
  float bound = kPointSearch;
  for (const eng::Ref<sc_path_point>& ref : game->path) {
    sc_path_point* p = ref.Get();
    if (!p || p->type != sc_path_point::EnumPathPoint::man) continue;
    const float d = eng::Vector3::Distance(here, p->transform().position());
    // The bound shrinks to each closer node, so the last one kept is the nearest; nodes 500 or
    // more away are never taken.
    if (d >= bound) continue;
    nearest = p;
    bound = d;
  }
  if (nearest) SetPoint(nearest);
}

void sc_bot::SetPoint(sc_path_point* _point) {
  if (!_point) return;
  auto& random = runtime().random();
  // Remembered so that NextPoint can avoid turning straight back.
  old_path_point = path_point;
  path_point = _point;
  const float r = _point->radius;
  // Scatters the goal over a square of half-side radius around the node, so bots sharing a node do
  // not all head for one spot.
  target_position =
      _point->transform().position() + eng::Vector3{random.Range(-r, r), 0, random.Range(-r, r)};
  if (eng::NavMeshAgent* agent = nav_mesh_agent.Get()) agent->SetDestination(target_position);
  target = true;
}

void sc_bot::NextPoint() {
  const sc_path_point* current = path_point.Get();
  if (!current || current->near_point.empty()) return;
  const auto& near = current->near_point;
  const int n = static_cast<int>(near.size());
  int i = runtime().random().Range(0, n);
  // Stepping to the following neighbour avoids going back: with 3 neighbours, index 2 becomes 0.
  // At a dead end with a single neighbour the step lands on the same one, and the bot turns round.
  if (near[static_cast<size_t>(i)] == old_path_point) i = (i + 1) % n;
  SetPoint(near[static_cast<size_t>(i)].Get());
}

void sc_bot::AddWeapon() {
  sc_man* man = script_man.Get();
  sc_weapon* weapons = man ? man->Weapons() : nullptr;
  const WorldRules* network = WorldRules::Of(*this);
  const ClassGameMod* mod = network ? network->CurrentMod() : nullptr;
  // The team number indexes the mode's team list below, so a value outside it ends the call here.
  if (Dead() || !weapons || !mod || man->team < 0 ||
      man->team >= static_cast<int>(mod->team.size())) {
    return;
  }
  const std::vector<ClassInt>& lists = mod->team[static_cast<size_t>(man->team)].weapon;
  auto& random = runtime().random();
  auto add_from = [&](const ClassInt& list) {
    if (list.value.empty()) return;
    const int n = static_cast<int>(list.value.size());
    weapons->AddWeapon(list.value[static_cast<size_t>(random.Range(0, n))], false, -1, 0, false,
                       false);
  };
  if (lists.empty()) return;
  add_from(lists.front());
  // The first list always gets its draw; a second weapon comes from one of the other lists three
  // times in four.
  if (lists.size() > 1 && random.Range(0, 4) != 0) {
    add_from(lists[static_cast<size_t>(random.Range(1, static_cast<int>(lists.size())))]);
  }
  if (weapons->weapon.empty()) return;
  weapons->SelectWeapon(static_cast<int>(weapons->weapon.size()) - 1, false);
  for (ClassWeapon& held : weapons->weapon) held.clips += 2;
}

bool sc_bot::Sees(const sc_man& other) const {
  const sc_man& man = *script_man;
  const SightLine sight =
      LookAlong(man.CamPointPosition(), AimTargetOf(other), {man.transform().root()});
  if (sight.touching) return true;
  const sc_vehicle* vehicle = other.script_vehicle.Get();
  // Roots are compared because the line may meet a child part. A character inside a vehicle also
  // counts as seen when the vehicle is what the line meets first.
  return sight.first && (sight.first == other.transform().root() ||
                         (vehicle && sight.first == vehicle->transform().root()));
}

void sc_bot::FindEnemy() {
  if (Dead()) return;
  // Comes after the death check, so the search chain ends with the character, but before the other
  // returns, so a living bot keeps searching.
  Invoke("FindEnemy", runtime().random().Range(1.5f, 3.0f));
  const sc_man& man = *script_man;
  const eng::Vector3 here = man.transform().position();
  // A current enemy that is alive, in range and in sight is kept even if another is closer, which
  // stops the bot from switching back and forth.
  if (const sc_man* foe = enemy.Get();
      foe && !foe->death &&
      eng::Vector3::Distance(here, foe->transform().position()) < kEnemySearch && Sees(*foe)) {
    return;
  }
  enemy = nullptr;
  const WorldAssets* game = script_game.Get();
  if (!game) return;
  float bound = kEnemySearch;
  for (const eng::Ref<sc_man>& ref : game->man) {
    sc_man* other = ref.Get();
    if (!other || other == &man || other->death || other->team == man.team) continue;
    const float d = eng::Vector3::Distance(here, other->transform().position());
    // Distance is tested first so that the sight check runs only for characters closer than the
    // best so far.
    if (d >= bound || !Sees(*other)) continue;
    enemy = other;
    bound = d;
  }
  if (enemy && runtime().random().Range(0, 3) == 0) GoFire();
}

void sc_bot::GoFire() {
  const sc_man* man = script_man.Get();
  if (!man) return;
  auto& random = runtime().random();
  // While this is set, Aim does not stop the agent, so the bot moves to the random spot and keeps
  // aiming.
  go_fire = true;
  if (eng::NavMeshAgent* agent = nav_mesh_agent.Get()) {
    agent->SetDestination(man->transform().position() + eng::Vector3{random.Range(-10.0f, 10.0f), 0,
                                                                     random.Range(-10.0f, 10.0f)});
  }
}

// The agent moves the character, so its body must not be pushed by physics; the character's
// own on-foot set-up makes it dynamic again on its first frame.
void sc_bot::KeepKinematic() {
  eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
  if (body && !body->is_kinematic()) body->set_is_kinematic(true);
}

void sc_bot::Update() {
  if (Dead()) return;
  KeepKinematic();
  sc_man& man = *script_man;
  eng::NavMeshAgent* agent = nav_mesh_agent.Get();
  const float dt = runtime().time().delta_time();
  // Must come before the choice below, since Aim dereferences the enemy unchecked.
  if (enemy && enemy->death) enemy = nullptr;
  if (enemy) {
    Aim(man, agent);
  } else {
    FollowPoint(man, agent);
  }
  if (go_fire) DodgeTimer(dt);
}

// Turns to the enemy and keeps the weapon aimed; the shot flag stays off.
void sc_bot::Aim(sc_man& man, eng::NavMeshAgent* agent) {
  const eng::Vector3 aim = AimTargetOf(*enemy);
  target_distance = eng::Vector3::Distance(man.transform().position(), aim);
  const eng::Vector3 eye = man.CamPointPosition();
  const eng::Vector3 look = aim - eye;
  if (look.Magnitude() > kNear) target_angle = eng::Quaternion::LookRotation(look).EulerAngles();
  // Both errors are measured before the turn below, so they show how far off the bot was at the
  // start of the frame. DeltaAngle takes the short way round: 350 against 10 is 20 degrees, still
  // outside the tolerance of 15.
  const float pitch_error = std::abs(eng::Mathf::DeltaAngle(man.rotation.x, target_angle.x));
  const float yaw_error =
      std::abs(eng::Mathf::DeltaAngle(man.transform().euler_angles().y, target_angle.y));
  man.SetRotationY(target_angle.y, 1);
  man.SetRotationX(target_angle.x);
  sc_weapon* weapons = man.Weapons();
  const ClassWeapon* weapon = weapons ? weapons->Current() : nullptr;
  if (pitch_error < kAimTolerance && yaw_error < kAimTolerance && weapon) {
    weapons->zoom = target_distance > 20 && weapon->cross >= 1 && !weapons->reload;
    // Built from the angles the character has after turning, not from the ideal line to the enemy.
    const eng::Vector3 aimed =
        eng::Quaternion::Euler(man.rotation.x, man.transform().euler_angles().y, 0) *
        eng::Vector3::Forward();
    weapons->Fire(eye, aimed, false);
  }
  if (!agent) return;
  // Aim turns the body itself here; the agent would otherwise rotate it towards its path.
  // FollowPoint hands rotation back.
  agent->update_rotation = false;
  if (!go_fire) agent->Stop();
}

void sc_bot::FollowPoint(sc_man& man, eng::NavMeshAgent* agent) {
  man.SetRotationX(0);
  if (agent) agent->update_rotation = true;
  if (!target) {
    move_timer += runtime().time().delta_time();
    if (move_timer > move_timer_max) move_timer = 0;
    return;
  }
  if (sc_weapon* weapons = man.Weapons()) weapons->zoom = false;
  // Undoes the Stop that Aim may have issued during a fight.
  if (agent) agent->Resume();
  target_distance = eng::Vector3::Distance(man.transform().position(), target_position);
  const sc_path_point* p = path_point.Get();
  // The goal is scattered around the node, so arrival is judged loosely: with a radius of 3, the
  // next node is chosen under 6 units away.
  if (p && target_distance < 2 * p->radius) NextPoint();
}

void sc_bot::DodgeTimer(float dt) {
  go_fire_tiimer += dt;
  if (go_fire_tiimer <= kDodgeSeconds) return;
  // Choosing the same node again replaces the dodge destination with a fresh spot on the route;
  // without a node the call does nothing.
  SetPoint(path_point.Get());
  go_fire = false;
  go_fire_tiimer = 0;
}

void sc_bot::Reflect(eng::TypeBuilder<sc_bot>& t) {
  t.Field("script_game", &sc_bot::script_game);
  t.Field("script_man", &sc_bot::script_man);
  t.Field("nav_mesh_agent", &sc_bot::nav_mesh_agent);
  // FindEnemy, FindNearPoint and AddWeapon are started through Invoke with these same strings, so
  // they must stay in step.
  t.Method("FindEnemy", &sc_bot::FindEnemy);
  t.Method("FindNearPoint", &sc_bot::FindNearPoint);
  t.Method("AddWeapon", &sc_bot::AddWeapon);
  t.Method("NextPoint", &sc_bot::NextPoint);
  t.Method("GoFire", &sc_bot::GoFire);
}
