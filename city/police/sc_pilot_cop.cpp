/*
 * Steers a police helicopter by writing target points into its sc_helicopter_bot. Start caches the
 * character and world, then schedules seating and the first search; FindAllEnemy keeps
 * rescheduling itself and picks all_enemy. Update runs each frame and hands control to Chase when
 * all_enemy is set, otherwise to Patrol. Both count in the same target_timer, so time gathered in
 * one carries into the other.
 */
#include "city/police/sc_pilot_cop.h"

#include <vector>

#include "characters/sc_man.h"
#include "city/sc_helicopter_bot.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

void sc_pilot_cop::Start() {
  script_man = GetComponent<sc_man>();
  if (!script_game) script_game = WorldAssets::Of(*this);
  auto& random = runtime().random();
  target_timer_max = random.Range(10.0f, 20.0f);
  if (sc_man* man = script_man.Get()) man->work = 1;
  Invoke("SitVehicle", kSitDelay);
  Invoke("FindAllEnemy", kFirstChaseSearch);
}

// A seat the character already has wins over the vehicle handed to it. Otherwise place 0 is taken
// only if it holds neither a man_id nor a man, so nobody is displaced.
void sc_pilot_cop::SitVehicle() {
  sc_man* man = script_man.Get();
  if (!man) return;
  if (man->script_vehicle) {
    script_vehicle = man->script_vehicle.Get();
  } else if (sc_vehicle* v = script_vehicle.Get();
             v && !v->place.empty() && v->place[0].man_id == 0 && !v->place[0].man) {
    man->SitVehicle(v, 0);
  } else {
    return;
  }
  // The helicopter bot may not exist yet at this moment; Update looks it up again while the
  // reference is empty.
  if (sc_vehicle* v = script_vehicle.Get())
    script_helicopter_bot = v->GetComponent<sc_helicopter_bot>();
}

bool sc_pilot_cop::IsTarget(const sc_man& man) {
  if (man.death) return false;
  const sc_vehicle* v = man.script_vehicle.Get();
  const bool flies = v && v->type == sc_vehicle::EnumVehicleType::helicopter;
  // Band 2 on foot gives false, band 2 in a helicopter gives true, and band 3 gives true either
  // way.
  return man.band > 2 || (man.band > 0 && flies);
}

void sc_pilot_cop::FindAllEnemy() {
  auto& random = runtime().random();
  // Rescheduled before the early returns below; after them, one search that ends early would be
  // the last.
  Invoke("FindAllEnemy", random.Range(5.0f, 10.0f));
  if (all_enemy && !all_enemy->death) return;
  const WorldAssets* game = script_game.Get();
  if (!game) return;
  std::vector<sc_man*> targets;
  for (const eng::Ref<sc_man>& m : game->man) {
    if (m && IsTarget(*m)) targets.push_back(m.Get());
  }
  // The size is passed as the upper bound, so the index relies on the integer Range leaving that
  // bound out.
  if (!targets.empty())
    all_enemy = targets[static_cast<size_t>(random.Range(0, static_cast<int>(targets.size())))];
}

// The role works only for a living pilot seated in an armed helicopter.
bool sc_pilot_cop::Flying() const {
  const sc_man* man = script_man.Get();
  if (!man || man->death || !man->script_vehicle) return false;
  return static_cast<bool>(man->script_vehicle->script_turret);
}

void sc_pilot_cop::Update() {
  if (!Flying()) return;
  if (!script_helicopter_bot)
    script_helicopter_bot = script_man->script_vehicle->GetComponent<sc_helicopter_bot>();
  sc_helicopter_bot* pilot = script_helicopter_bot.Get();
  if (!pilot) return;
  pilot->target = true;
  const float dt = runtime().time().delta_time();
  if (const sc_man* chased = all_enemy.Get()) {
    Chase(*pilot, *chased, dt);
  } else {
    Patrol(*pilot, dt);
  }
}

// Far from the chased character the target point follows it; near, it moves to a random spot
// around it every ten seconds, so that the helicopter circles instead of hovering overhead.
void sc_pilot_cop::Chase(sc_helicopter_bot& pilot, const sc_man& chased, float dt) {
  const eng::Vector3 at = chased.transform().position();
  // The distance is taken to the current target point, not to the character, and the timer stands
  // still while that point is over 30 away.
  if ((pilot.target_position - transform().position()).Magnitude() > kNear) {
    pilot.target_position = at;
    return;
  }
  target_timer += dt;
  if (target_timer <= kCircleEvery) return;
  auto& random = runtime().random();
  pilot.target_position =
      at + eng::Vector3(static_cast<float>(random.Range(-kCircleSpread, kCircleSpread)), 0,
                        static_cast<float>(random.Range(-kCircleSpread, kCircleSpread)));
  target_timer = 0;
}

void sc_pilot_cop::Patrol(sc_helicopter_bot& pilot, float dt) {
  target_timer += dt;
  // The first wait is the 10 to 20 seconds drawn in Start, later ones 30 to 60. Until it ends, the
  // last target point stays in force, even one left by a chase.
  if (target_timer <= target_timer_max) return;
  auto& random = runtime().random();
  pilot.target_position = {static_cast<float>(random.Range(0, kPatrolSide)), kPatrolHeight,
                           static_cast<float>(random.Range(0, kPatrolSide))};
  target_timer = 0;
  target_timer_max = random.Range(30.0f, 60.0f);
}

void sc_pilot_cop::Reflect(eng::TypeBuilder<sc_pilot_cop>& t) {
  t.Field("script_game", &sc_pilot_cop::script_game);
  t.Field("script_man", &sc_pilot_cop::script_man);
  t.Field("enemy", &sc_pilot_cop::enemy);
  t.Field("all_enemy", &sc_pilot_cop::all_enemy);
  t.Field("script_vehicle", &sc_pilot_cop::script_vehicle);
  t.Field("script_helicopter_bot", &sc_pilot_cop::script_helicopter_bot);
  t.Field("fire", &sc_pilot_cop::fire);
  t.Field("target_timer", &sc_pilot_cop::target_timer);
  t.Field("target_timer_max", &sc_pilot_cop::target_timer_max);
  t.Field("fire_timer", &sc_pilot_cop::fire_timer);
  // These strings match the ones given to Invoke, so a renamed method needs both places changed.
  t.Method("SitVehicle", &sc_pilot_cop::SitVehicle);
  t.Method("FindAllEnemy", &sc_pilot_cop::FindAllEnemy);
}
