#include "city/sc_bot_new.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "city/sc_helicopter_bot.h"
#include "city/sc_vehicle_bot.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/class_weapon.h"
#include "game_base/sc_area.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

namespace {

constexpr float kKeepWalkingSeconds = 20;
constexpr float kDodgeSeconds = 3;
constexpr float kStanceSeconds = 3;
constexpr float kTurretBurstSeconds = 3;
constexpr float kTurretAimDegrees = 5;
constexpr float kPickUpDistance = 2;
constexpr float kBlinded = 50;
// How long a bot at the wheel waits for a claimed car to be handed over to its peer.
constexpr float kHandOverSeconds = 5;
// Room for a walk across the City (its longest paths have some 40 corners) from the start,
// rather than growing with the first long walks.
constexpr size_t kPathCorners = 64;

}  // namespace

float sc_bot_new::SpreadTolerance(const ClassWeapon& weapon, float distance, int d) {
  const float t = weapon.accuracy_max / (1 + 0.015f * distance * static_cast<float>(d));
  return std::max(weapon.accuracy, std::min(t, weapon.accuracy_max));
}

sc_man* sc_bot_new::Man() {
  if (!script_man) script_man = GetComponent<sc_man>();
  return script_man.Get();
}

WorldAssets* sc_bot_new::Game() {
  if (!script_game) {
    const sc_man* man = Man();
    script_game = man && man->script_game ? man->script_game.Get() : WorldAssets::Of(*this);
  }
  return script_game.Get();
}

WorldRules* sc_bot_new::Network() {
  const WorldAssets* game = Game();
  if (game && game->script_network) return game->script_network.Get();
  return WorldRules::Of(*this);
}

sc_weapon* sc_bot_new::Weapons() {
  sc_man* man = Man();
  return man ? man->Weapons() : nullptr;
}

int sc_bot_new::Difficulty() {
  const WorldRules* network = Network();
  return std::clamp(network ? network->bot_difficulty : kDefaultDifficulty, 0, 10);
}

float sc_bot_new::SearchDelay() {
  const float m = SearchDelayMax(Difficulty());
  return runtime().random().Range(m / 2, m) + 0.1f;
}

sc_player_network* sc_bot_new::Record() {
  sc_man* man = Man();
  return man ? man->player_info.Get() : nullptr;
}

void sc_bot_new::Start() {
  sc_man* man = Man();
  Game();
  if (man) man->agility = TurnRate(Difficulty());
  // Match bots run like the players they fight; city characters keep their walk.
  if (man && man->player_info) man->speed = man->speed_run;
  move_timer_max = BuyWait() + runtime().random().Range(0.0f, 1.5f);
  nav_mesh_path.corners.reserve(kPathCorners);
  Invoke("FindEnemy", SearchDelay());
}

// A bot that joins a game already in play (a respawn in the modes without a buy phase) has no
// buy phase to wait for.
float sc_bot_new::BuyWait() {
  const WorldRules* network = Network();
  if (!network || network->game_step == WorldRules::EnumGameStep::play) return 0;
  return static_cast<float>(network->buy_time);
}

void sc_bot_new::Update() {
  sc_man* man = Man();
  if (!man || man->death) return;
  const float dt = runtime().time().delta_time();
  // An enemy that died or went is let go at once rather than at the next search.
  if (enemy && enemy->death) enemy = nullptr;
  if (man->script_vehicle) {
    UpdateVehicle(dt);
  } else if (!UpdateOnFoot(dt)) {
    return;
  }
  PickUp();
  Timers(dt);
  if (sc_weapon* weapons = Weapons()) weapons->fight_pos = fight_pos;
}

void sc_bot_new::UpdateVehicle(float dt) {
  sc_man& man = *Man();
  sc_vehicle* vehicle = man.script_vehicle.Get();
  if (man.vehicle_place != 0) return;
  if (!TakeWheel(*vehicle, dt)) return;
  if (vehicle->script_turret) UpdateTurret(*vehicle, dt);
  if (LeavesAtGoal(*vehicle)) return;
  move_timer += dt;
  if (move_timer <= move_timer_max) return;
  MoveVehicle();
  move_timer_max = runtime().random().Range(5.0f, 10.0f);
  move_timer = 0;
}

// A new driver sets off at once; one whose car has brought it to its goal gets out and takes
// the goal on foot.
bool sc_bot_new::LeavesAtGoal(sc_vehicle& vehicle) {
  const sc_vehicle_bot* driver = vehicle.GetComponent<sc_vehicle_bot>();
  if (!driver) return false;
  if (!drives_) {
    drives_ = true;
    move_timer = move_timer_max;
  }
  if (!driver->target || !driver->Arrived()) return false;
  Man()->OutVehicle(false);
  drives_ = false;
  move_timer = move_timer_max;
  return true;
}

// Online, a car claimed from the peer that drove it last may reach this peer only after the bot
// sat down: the AI driver comes with it. A car that does not come (the claim was refused) is
// left; returns whether the bot still sits at the wheel.
bool sc_bot_new::TakeWheel(sc_vehicle& vehicle, float dt) {
  if (!vehicle.IsOwner()) {
    hand_over_timer_ += dt;
    if (hand_over_timer_ <= kHandOverSeconds) return true;
    hand_over_timer_ = 0;
    Man()->OutVehicle(false);
    return false;
  }
  hand_over_timer_ = 0;
  if (vehicle.GetComponent<sc_vehicle_bot>() || vehicle.GetComponent<sc_helicopter_bot>()) {
    return true;
  }
  if (WorldRules* network = Network()) network->SeatDriver(vehicle, false);
  return true;
}

void sc_bot_new::UpdateTurret(sc_vehicle& vehicle, float dt) {
  sc_vehicle_turret& turret = *vehicle.script_turret;
  const sc_man* foe = enemy.Get();
  if (!foe) {
    turret.fire = false;
    return;
  }
  turret.target_pos = foe->spine ? foe->spine->position() : foe->CamPointPosition();
  const bool aimed = std::abs(turret.turret_angle.x) < kTurretAimDegrees &&
                     std::abs(turret.turret_angle.y) < kTurretAimDegrees;
  turret.fire = aimed && fire_turret;
  fire_turret_timer += dt;
  if (fire_turret_timer > kTurretBurstSeconds) {
    fire_turret_timer = 0;
    fire_turret = !fire_turret;
  }
}

bool sc_bot_new::UpdateOnFoot(float dt) {
  sc_man& man = *Man();
  if (enemy && man.flash_effect < kBlinded) {
    if (man.go_to_vehicle) {
      enemy = nullptr;
      return false;
    }
    Fight(dt);
  }
  if (target && (!enemy || dontstopfire)) {
    Walk();
  } else if (!enemy && !man.go_to_vehicle) {
    Stand();
  }
  if (!enemy || GoalMode()) GoalTimer(dt);
  return true;
}

// The modes won by a goal: there a fight does not stop the bot from taking it, it walks the goal
// while it shoots, or a round whose sides see each other would never end.
bool sc_bot_new::GoalMode() {
  const WorldRules* network = Network();
  if (!network) return false;
  const WorldRules::EnumMod mod = network->type_mod;
  return mod == WorldRules::EnumMod::Bomb || mod == WorldRules::EnumMod::CaptureFlag ||
         mod == WorldRules::EnumMod::CapturePoint;
}

void sc_bot_new::Stand() {
  sc_man& man = *Man();
  man.SetRotationX(0);
  man.direction = eng::Vector3::Zero();
}

void sc_bot_new::GoalTimer(float dt) {
  move_timer += dt;
  if (move_timer <= move_timer_max) return;
  move_timer_max = runtime().random().Range(10.0f, 15.0f);
  move_timer = 0;
  Move();
  if (enemy && target) DontStopAndFire();
}

void sc_bot_new::PickUp() {
  sc_weapon_network* pickup = drop_weapon.Get();
  if (!pickup) return;
  const eng::Vector3 here = Man()->transform().position();
  if (eng::Vector3::Distance(pickup->transform().position(), here) >= kPickUpDistance) return;
  if (sc_weapon* weapons = Weapons()) weapons->TakeDropWeapon(pickup);
  drop_weapon = nullptr;
}

void sc_bot_new::Timers(float dt) {
  // A flag carrier never stops to fight on its way home.
  if (dontstopfire && CarriesFlag()) dontstopfire_timer = 0;
  if (dontstopfire) {
    dontstopfire_timer += dt;
    if (dontstopfire_timer > kKeepWalkingSeconds) {
      dontstopfire = false;
      dontstopfire_timer = 0;
    }
  }
  if (go_fire) {
    go_fire_timer += dt;
    if (go_fire_timer > kDodgeSeconds) go_fire = false;
  }
  if (fight_pos) {
    fight_timer += dt;
    if (fight_timer > kStanceSeconds) fight_pos = false;
  }
}

void sc_bot_new::GoFire() {
  sc_man* man = Man();
  if (!man || man->script_vehicle) return;
  auto& random = runtime().random();
  go_fire = true;
  go_fire_timer = 0;
  go_fire_pos = man->transform().position() +
                eng::Vector3{random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)};
}

void sc_bot_new::DontStopAndFire() {
  sc_man* man = Man();
  if (!man || man->script_vehicle) return;
  dontstopfire = true;
  dontstopfire_timer = 0;
}

void sc_bot_new::FightPos() {
  fight_pos = true;
  fight_timer = 0;
}

void sc_bot_new::Reflect(eng::TypeBuilder<sc_bot_new>& t) {
  t.Field("script_man", &sc_bot_new::script_man);
  t.Field("script_game", &sc_bot_new::script_game);
  t.Field("out_vehicle", &sc_bot_new::out_vehicle);
  t.Method("FindEnemy", &sc_bot_new::FindEnemy);
  t.Method("BuyWeapon", &sc_bot_new::BuyWeapon);
  t.Method("BuyPistol", &sc_bot_new::BuyPistol);
  t.Method("BuyWeaponTournament", &sc_bot_new::BuyWeaponTournament);
}
