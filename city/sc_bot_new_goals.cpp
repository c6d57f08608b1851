// The bot brain's walking: navigation paths to a goal, the goal picks of each mode, taking a
// vehicle and sending a driven vehicle's AI driver on.
#include <cmath>

#include "characters/sc_man.h"
#include "city/bot_sight.h"
#include "city/sc_bot_new.h"
#include "city/sc_vehicle_bot.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "game_base/class_weapon.h"
#include "game_base/item_records.h"
#include "game_base/sc_area.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

namespace {

using Mod = WorldRules::EnumMod;
using Kind = ClassTakeObject::EnumObjectType;

// Compared with the distance on the ground plane, in metres.
constexpr float kWaypointReached = 0.3f;
constexpr float kNear = 0.00001f;
constexpr float kVehicleSearch = 30;
constexpr float kVehicleSlow = 5;
constexpr float kDropWeaponSearch = 30;
constexpr float kDriveThrottle = 0.2f;
constexpr int kDriveMaxSpeed = 50;
// Read together with the next value: a walk that covers less than half a metre in a second and a
// half counts as stuck.
constexpr float kStuckCheckSeconds = 1.5f;
constexpr float kStuckHeadway = 0.5f;
constexpr float kAsideSeconds = 1;
constexpr float kFollowFlagSeconds = 2;

// Returns a pointer into the list, valid only while that list lives and is not changed; null when
// it is empty.
template <class T>
const T* Pick(eng::Runtime& runtime, const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(runtime.random().Range(0, static_cast<int>(list.size())))];
}

float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Points are matched by object identity. The result points into the caller's vector, so it must
// not outlive it.
const ControllPointGoal* FindPoint(const std::vector<ControllPointGoal>& points,
                                   const eng::Object* object) {
  for (const ControllPointGoal& p : points) {
    if (p.object == object) return &p;
  }
  return nullptr;
}

}  // namespace

// Starts a walk to a random point around the position. The offset is drawn for each axis, which
// makes a square: a radius of 10 can land about 14 metres away at a corner.
void sc_bot_new::GoToTarget(eng::Vector3 _position, float _radius, bool _nav_mesh, bool _hit_ray) {
  sc_man* man = Man();
  if (!man) return;
  auto& random = runtime().random();
  target_position =
      _position + eng::Vector3{random.Range(-_radius, _radius), 0, random.Range(-_radius, _radius)};
  // A swimmer needs no path, because Walk steers it straight at target_position. On foot, when no
  // mesh point lies within the search radius, target and point stay as they were.
  if (man->swim || GoNavMesh(target_position)) {
    point = 0;
    target = true;
  }
}

// True means that a mesh point was found near the goal, not that a full path leads there; Walk
// heads straight for target_position when fewer than two corners come back. The character must
// exist, since Man() is used unchecked.
bool sc_bot_new::GoNavMesh(eng::Vector3 _position) {
  eng::NavMeshHit hit;
  if (!eng::NavMesh::SamplePosition(_position, &hit, kNavSearch, kWalkableMask)) return false;
  // Drops the old corners first, so that none of the previous path remain if the new calculation
  // yields nothing.
  nav_mesh_path.ClearCorners();
  eng::NavMesh::CalculatePath(Man()->transform().position(), hit.position, kWalkableMask,
                              &nav_mesh_path);
  return true;
}

// Corners are met on the ground plane: a mesh corner lies a little above or below the feet.
void sc_bot_new::Walk() {
  sc_man& man = *Man();
  if (sc_weapon* weapons = Weapons()) weapons->zoom = false;
  // While a step aside is under way Unstick has already set the direction, and the waypoint
  // steering below would overwrite it.
  if (Unstick(man, runtime().time().delta_time())) return;
  // When the bot fires on the move, pitch and yaw belong to the aiming; the walk then sets only
  // the direction of movement.
  if (!dontstopfire) man.SetRotationX(0);
  const int corners = static_cast<int>(nav_mesh_path.corners.size());
  // A path of one corner gives no leg to walk and is treated like none.
  const bool path = corners >= 2;
  // A new path can be shorter than the old one, so an index past its end starts over.
  if (path && point >= corners) point = 0;
  eng::Vector3 waypoint = target_position;
  if (!man.swim && path) waypoint = nav_mesh_path.corners[static_cast<size_t>(point)];
  const eng::Vector3 here = man.transform().position();
  eng::Vector3 to = waypoint - here;
  to.y = 0;
  const float d = to.Magnitude();
  if (!dontstopfire && d > kNear) {
    man.SetRotationY(eng::Quaternion::LookRotation(to).EulerAngles().y, 1);
  }
  man.direction = d > kNear ? to / d : eng::Vector3::Zero();
  if (d < kWaypointReached) {
    if (path) {
      // Passing a corner only moves the index on; the walk ends after the last one. With corners 0
      // to 3, reaching corner 3 makes point 4, which clears the path and resets the index.
      if (++point >= corners) {
        nav_mesh_path.ClearCorners();
        point = 0;
        WalkEnded();
      }
    } else {
      WalkEnded();
    }
  }
  // Fight stores the distance to the enemy in this same field, so its meaning depends on which of
  // the two ran last.
  target_distance = eng::Vector3::Distance(here, target_position);
}

// In a mode won by a goal the next goal step follows at once: a bot that has taken the flag
// heads home rather than waiting at the enemy's base.
void sc_bot_new::WalkEnded() {
  target = false;
  // Raises the goal timer to its limit; in other modes the timer runs on and the bot pauses until
  // it is due.
  if (GoalMode()) move_timer = move_timer_max;
}

// Returns true when it has taken over the direction for this frame. Outside a step aside it
// compares positions only once per check interval, so normal walking costs one flat distance every
// second and a half.
bool sc_bot_new::Unstick(sc_man& man, float dt) {
  const eng::Vector3 here = man.transform().position();
  if (aside_timer > 0) {
    aside_timer -= dt;
    man.direction = aside_direction;
    // The path is planned again from the new place once the step is over; if no mesh point is
    // found, the old path and index stay in use.
    if (aside_timer <= 0 && GoNavMesh(target_position)) point = 0;
    // Moves the reference point along during the step, so that the sideways metres do not count as
    // headway in the next check.
    stuck_check_pos = here;
    return true;
  }
  stuck_timer += dt;
  if (stuck_timer < kStuckCheckSeconds) return false;
  stuck_timer = 0;
  // A swimmer is never taken for stuck. A bot on foot that moved 0.3 metres since the last check
  // is.
  const bool stuck = FlatDistance(here, stuck_check_pos) < kStuckHeadway && !man.swim;
  stuck_check_pos = here;
  if (!stuck) return false;
  // Sideways to the way it was heading, to the left or the right by chance.
  eng::Vector3 side{man.direction.z, 0, -man.direction.x};
  // A bot with no direction has no side to derive, so its own right-hand axis is used.
  if (side.SqrMagnitude() < kNear) side = man.transform().right();
  if (runtime().random().Range(0, 2) == 0) side = side * -1.0f;
  aside_direction = side.Normalized();
  aside_timer = kAsideSeconds;
  man.direction = aside_direction;
  return true;
}

void sc_bot_new::Move() {
  const WorldRules* network = Network();
  // Without rules the mode falls back to the standard one, which only walks. It also means the
  // bomb and flag steps, which use Network() unchecked, are entered only when the rules exist.
  const Mod mod = network ? network->type_mod : Mod::Standart;
  auto& random = runtime().random();
  switch (mod) {
    case Mod::Bomb:
      MoveBomb();
      break;
    case Mod::CaptureFlag:
      MoveCaptureFlag();
      break;
    case Mod::WeaponRain:
      if (random.Range(0, 5) == 0) {
        GoToWalk();
      } else {
        FindDropWeapon();
      }
      break;
    case Mod::CapturePoint: {
      // Six equal rolls: two look for a vehicle, three go to a control point and one walks freely.
      const int roll = random.Range(0, 6);
      if (roll == 1 || roll == 2) {
        FindVehicle();
      } else if (roll >= 3) {
        GoToControllPoint();
      } else {
        GoToWalk();
      }
      break;
    }
    default:
      GoToWalk();
  }
}

bool sc_bot_new::CarriesObject(int kind) {
  const sc_man* man = Man();
  const WorldAssets* game = Game();
  // take_object is a position in the catalogue, with 0 or less for empty hands; a position past
  // the end counts as not carrying.
  if (!man || !game || man->take_object <= 0) return false;
  const auto i = static_cast<size_t>(man->take_object);
  return i < game->take_object.size() && static_cast<int>(game->take_object[i].type) == kind;
}

void sc_bot_new::MoveBomb() {
  const WorldRules& network = *Network();
  const sc_player_network* record = Record();
  if (CarriesObject(static_cast<int>(Kind::bomb))) {
    const std::vector<eng::Vector3> sites = network.BombSites();
    if (sites.empty()) return;
    // The site is drawn once and kept while the index stays valid, so the carrier does not change
    // its mind at each step. It is drawn again when it is still -1 or when there are fewer sites
    // than the index needs.
    if (point_random < 0 || point_random >= static_cast<int>(sites.size())) {
      point_random = runtime().random().Range(0, static_cast<int>(sites.size()));
    }
    GoToTarget(sites[static_cast<size_t>(point_random)], 2, true, false);
    // The carrier gets 15 to 30 seconds before the next goal step.
    move_timer_max = runtime().random().Range(15.0f, 30.0f);
    return;
  }
  const BombGoal bomb = network.Bomb();
  const bool planted = bomb.exists && bomb.condition == BombGoal::kPlanted;
  // The bot that is defusing gets no new goal, as a walk would take it away from the bomb.
  if (planted && bomb.diffuser == Man()) return;
  if (runtime().random().Range(0, 5) == 0) {
    GoToWalk();
  } else if (planted || (bomb.exists && bomb.condition == BombGoal::kDropped && record &&
                         bomb.team == record->team)) {
    // A planted bomb draws both teams, a dropped one only the team it belongs to. One step in five
    // goes for a free walk before this is considered.
    GoToTarget(bomb.position, 2, true, false);
  } else {
    GoToWalk();
  }
}

void sc_bot_new::MoveCaptureFlag() {
  const WorldRules& network = *Network();
  const sc_player_network* record = Record();
  if (!record) return;
  const FlagGoal own = network.TeamFlag(record->team);
  // Carrying comes first: a bot with a flag heads home even while its own flag is away.
  if (CarriesFlag() && own.exists) {
    // The base point is used rather than the flag's position, because the own flag may be
    // somewhere else at that moment.
    GoToTarget(own.base_point, 2, true, false);
  } else if (!own.exists || own.condition == FlagGoal::kBase) {
    if (runtime().random().Range(0, 4) == 0) {
      GoToWalk();
    } else {
      // With the own flag at home, three steps in four go for an enemy flag and one wanders.
      GoToFlag();
    }
  } else {
    // The own flag is away from its base, so the bot goes to where it is now, whether carried or
    // dropped.
    GoToTarget(own.position, 2, true, false);
    FollowsFlag(own);
  }
}

bool sc_bot_new::CarriesFlag() {
  return CarriesObject(static_cast<int>(Kind::flag));
}

void sc_bot_new::FollowsFlag(const FlagGoal& flag) {
  // Only a carried flag shortens the limit to two seconds; a flag lying still leaves it as it was.
  if (flag.condition == FlagGoal::kTaken) move_timer_max = kFollowFlagSeconds;
}

void sc_bot_new::GoToArea(const sc_area& area, float radius) {
  auto& random = runtime().random();
  const eng::Vector3 centre = area.transform().position();
  // Width and height act as half extents, and GoToTarget adds its own radius: a width of 10 with
  // radius 1 reaches up to 11 metres from the centre.
  GoToTarget(centre + eng::Vector3{random.Range(-area.width, area.width), 0,
                                   random.Range(-area.height, area.height)},
             radius, true, false);
}

// The result tells whether an area was picked, so that the caller can choose another goal when
// there is none.
bool sc_bot_new::GoToPatrolArea() {
  const WorldRules* network = Network();
  if (!network) return false;
  const eng::Ref<sc_area>* area = Pick(runtime(), network->PatrolAreas());
  if (!area || !*area) return false;
  target_area = *area;
  GoToArea(**area, 1);
  return true;
}

void sc_bot_new::GoToWalk() {
  const WorldAssets* game = Game();
  // Five equal rolls: 2 and 3 try a vehicle and then a patrol area, 1 strolls within 30 metres on
  // each axis, 0 and 4 go after an enemy.
  const int roll = runtime().random().Range(0, 5);
  if (roll == 2 || roll == 3) {
    // A vehicle that was found already has the character walking to its seat, so no other goal may
    // be set.
    if (game && !game->vehicle.empty() && FindVehicle()) return;
    // The two fallbacks cannot loop: GoToEnemy may turn to a patrol area, but GoToPatrolArea does
    // not call back.
    if (!GoToPatrolArea()) GoToEnemy();
  } else if (roll == 1) {
    GoToTarget(Man()->transform().position(), 30, true, false);
  } else {
    GoToEnemy();
  }
}

void sc_bot_new::GoToEnemy() {
  const sc_player_network* record = Record();
  const WorldAssets* game = Game();
  if (!record || !game) return;
  const auto& men = game->man;
  // Draws at random, at most as many times as there are men, so the loop ends even when no
  // opponent exists. The same man can come up twice, so an opponent may be missed; the one from an
  // earlier step then still serves.
  for (size_t draw = 0; draw < men.size(); ++draw) {
    const eng::Ref<sc_man>* pick = Pick(runtime(), men);
    const sc_man* other = pick->Get();
    const sc_player_network* theirs = other ? other->player_info.Get() : nullptr;
    if (theirs && theirs->team != record->team) {
      script_enemy = pick->Get();
      break;
    }
  }
  // script_enemy is only a place to walk to and needs no line of sight; the enemy the bot shoots
  // at is kept in a separate field.
  if (const sc_man* foe = script_enemy.Get()) {
    GoToTarget(foe->transform().position(), 10, true, false);
  } else {
    GoToPatrolArea();
  }
}

void sc_bot_new::GoToFlag() {
  const WorldRules* network = Network();
  const sc_player_network* record = Record();
  if (!record || !network) return;
  std::vector<FlagGoal> flags;
  for (int t = 0; t < network->TeamCount(); ++t) {
    const FlagGoal flag = network->TeamFlag(t);
    // The team's own flag is left out, so the random pick below is among the opponents' flags.
    if (flag.exists && flag.team != record->team) flags.push_back(flag);
  }
  const FlagGoal* goal = Pick(runtime(), flags);
  if (!goal) return;
  GoToTarget(goal->position, 2, true, false);
  FollowsFlag(*goal);
}

void sc_bot_new::GoToControllPoint() {
  const WorldRules* network = Network();
  const sc_player_network* record = Record();
  if (!record || !network) return;
  const std::vector<ControllPointGoal> points = network->ControllPoints();
  if (points.empty()) return;
  const ControllPointGoal* kept = FindPoint(points, controll_point.Get());
  // The chosen point is kept from step to step until the bot's own team holds it or it is no
  // longer listed; then a new one is drawn.
  if (!kept || kept->current_team == record->team) controll_point = nullptr;
  if (!controll_point) {
    std::vector<ControllPointGoal> open;
    for (const ControllPointGoal& p : points) {
      if (p.current_team != record->team) open.push_back(p);
    }
    const ControllPointGoal* pick = Pick(runtime(), open);
    // When the team holds all points there is nothing to take, and the bot gets no goal in this
    // step.
    if (!pick) return;
    controll_point = pick->object;
  }
  // Looked up again because controll_point may have changed since the first search.
  const ControllPointGoal* goal = FindPoint(points, controll_point.Get());
  if (!goal) return;
  if (Man()->script_vehicle) {
    DriveToControllPoint();
  } else {
    GoToTarget(goal->position, static_cast<float>(goal->distance), true, false);
  }
}

void sc_bot_new::DriveTo(const eng::Vector3& position) {
  sc_vehicle* vehicle = Man()->script_vehicle.Get();
  sc_vehicle_bot* driver = vehicle ? vehicle->GetComponent<sc_vehicle_bot>() : nullptr;
  // A vehicle without an AI driver component ignores the order, as does a bot on foot.
  if (driver)
    driver->GoToTarget(true, position, kDriveThrottle, kDriveMaxSpeed, nullptr, true, true);
}

void sc_bot_new::DriveToControllPoint() {
  const WorldRules* network = Network();
  if (!network) return;
  const std::vector<ControllPointGoal> points = network->ControllPoints();
  const ControllPointGoal* goal = FindPoint(points, controll_point.Get());
  if (!goal) return;
  auto& random = runtime().random();
  const int r = goal->distance;
  // These are whole-number draws, which leave out the upper end: a distance of 5 gives offsets
  // from -5 to 4 on each axis.
  DriveTo(goal->position + eng::Vector3{static_cast<float>(random.Range(-r, r)), 0,
                                        static_cast<float>(random.Range(-r, r))});
}

void sc_bot_new::StopVehicle() {
  sc_vehicle* vehicle = Man()->script_vehicle.Get();
  if (sc_vehicle_bot* driver = vehicle ? vehicle->GetComponent<sc_vehicle_bot>() : nullptr) {
    // Only takes the goal away from the AI driver; the bot keeps its seat.
    driver->target = false;
  }
}

void sc_bot_new::FindDropWeapon() {
  const WorldAssets* game = Game();
  if (!game) return;
  const sc_weapon* weapons = Weapons();
  const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
  // With empty hands the rank is -1, so a dropped weapon of rank 0 already counts as better.
  const int kind = current ? current->type_inventory : -1;
  const eng::Vector3 here = Man()->transform().position();
  sc_weapon_network* best = nullptr;
  float bound = kDropWeaponSearch;
  for (const eng::Ref<sc_weapon_network>& ref : game->weapon_drop) {
    sc_weapon_network* drop = ref.Get();
    if (!drop || drop->condition != 0 || drop->weapon == kFirstWeapon) continue;
    // Must stay ahead of the next line, which uses the number as an index into the catalogue.
    if (drop->weapon < 0 || drop->weapon >= static_cast<int>(game->weapon.size())) continue;
    // Only a strictly higher type_inventory is worth the walk; an equal one is passed over.
    if (game->weapon[static_cast<size_t>(drop->weapon)].type_inventory <= kind) continue;
    const float d = eng::Vector3::Distance(here, drop->transform().position());
    if (d >= bound) continue;
    best = drop;
    // Narrows the search from 30 metres to the nearest suitable weapon so far.
    bound = d;
  }
  if (!best) {
    GoToWalk();
    return;
  }
  drop_weapon = best;
  GoToTarget(best->transform().position(), 2, true, false);
}

void sc_bot_new::MoveVehicle() {
  sc_man& man = *Man();
  sc_vehicle* vehicle = man.script_vehicle.Get();
  // Only the occupant of place 0 may steer, and only when the vehicle has an AI driver to pass the
  // goal to.
  if (!vehicle || man.vehicle_place != 0 || !vehicle->GetComponent<sc_vehicle_bot>()) return;
  if (vehicle->swim) {
    man.OutVehicle(false);
    return;
  }
  const WorldRules* network = Network();
  auto& random = runtime().random();
  // A roll of 0 lets the present drive go on and 1 stops the car. Otherwise the capture mode
  // drives to a control point; in other modes 4 picks a patrol area and 2 or 3 the spawn area of
  // another team.
  const int roll = random.Range(0, 5);
  if (roll == 0) return;
  if (roll == 1) {
    StopVehicle();
    return;
  }
  if (network && network->type_mod == Mod::CapturePoint) {
    // Since the bot sits in a vehicle, this ends in DriveToControllPoint rather than in a walk.
    GoToControllPoint();
    return;
  }
  if (!network) return;
  const std::vector<eng::Ref<sc_area>>* areas = nullptr;
  if (roll == 4) {
    areas = &network->PatrolAreas();
  } else if (const sc_player_network* record = Record()) {
    // Without a record the own team is unknown, so areas stays null and the step ends below
    // without an order.
    std::vector<int> others;
    for (int t = 0; t < network->TeamCount(); ++t) {
      if (t != record->team) others.push_back(t);
    }
    if (const int* team = Pick(runtime(), others)) areas = network->TeamSpawnAreas(*team);
  }
  const eng::Ref<sc_area>* area = areas ? Pick(runtime(), *areas) : nullptr;
  // Covers a missing list, an empty one and an entry whose area is gone.
  if (!area || !*area) return;
  const sc_area& a = **area;
  DriveTo(a.transform().position() +
          eng::Vector3{random.Range(-a.width, a.width), 0, random.Range(-a.height, a.height)});
}

bool sc_bot_new::SeesVehicle(const sc_vehicle& vehicle) const {
  // Uses script_man directly because a const method cannot call Man(); it must be set before the
  // call.
  const sc_man& man = *script_man;
  // The vehicle may name an object to look at; otherwise the ray goes to its own position. Only
  // the looker's root is seen through, so a wall or another car in between hides it.
  const eng::Object* point = vehicle.ray_collision.Get();
  const eng::Vector3 to = point ? point->transform().position() : vehicle.transform().position();
  const SightLine sight = LookAlong(man.CamPointPosition(), to, {man.transform().root()});
  return sight.touching || sight.first == vehicle.transform().root();
}

// A free seat, passing over seats that teammates hold; false when anyone else sits in it.
bool sc_bot_new::FreeSeat(const sc_vehicle& vehicle, int* seat) const {
  const sc_man& man = *script_man;
  const sc_player_network* own = man.player_info.Get();
  for (size_t i = 0; i < vehicle.place.size(); ++i) {
    const sc_man* occupant = sc_man::Of(vehicle.place[i].man.Get());
    // Both the object and the id must be empty: a seat with an id but no character yet counts as
    // taken.
    if (!vehicle.place[i].man && vehicle.place[i].man_id == 0) {
      *seat = static_cast<int>(i);
      return true;
    }
    const sc_player_network* theirs = occupant ? occupant->player_info.Get() : nullptr;
    // Seats are read in order. A teammate followed by an empty seat gives seat 1; an opponent in
    // seat 0 rules the vehicle out even if the rest is empty. An occupant without a record counts
    // as an opponent, and on false the seat number is left unwritten.
    if (!(own && theirs && own->team == theirs->team)) return false;
  }
  return false;
}

// Online, the seat of a car that another peer simulates is claimed from that peer; the claim of
// the driver's seat hands the car over to this one.
void sc_bot_new::ClaimSeat(sc_vehicle& vehicle, int seat) {
  const WorldAssets* game = Game();
  // Offline, or when this peer already simulates the car, there is nobody to ask.
  if (!game || !game->multiplayer || vehicle.IsOwner()) return;
  vehicle.SetViewID(Man()->ViewId(), seat);
}

sc_vehicle* sc_bot_new::FindVehicle() {
  sc_man* man = Man();
  const WorldAssets* game = Game();
  // A character already in a vehicle is refused, so callers need not check that first.
  if (!game || game->vehicle.empty() || !man || man->script_vehicle) return nullptr;
  const eng::Vector3 here = man->transform().position();
  sc_vehicle* chosen = nullptr;
  int chosen_seat = 0;
  float bound = kVehicleSearch;
  for (const eng::Ref<sc_vehicle>& ref : game->vehicle) {
    sc_vehicle* vehicle = ref.Get();
    if (!vehicle || vehicle->swim || !vehicle->object().active_in_hierarchy()) continue;
    // A car at speed 5 or more would be gone before the bot reached it.
    if (vehicle->net_speed >= kVehicleSlow) continue;
    const float d = eng::Vector3::Distance(here, vehicle->transform().position());
    int seat = 0;
    // The distance test stands first, so the sight ray and the seat search run only for a car
    // nearer than the best so far.
    if (d >= bound || !SeesVehicle(*vehicle) || !FreeSeat(*vehicle, &seat)) continue;
    chosen = vehicle;
    // A sit_place of 1 or more overrides the seat found, yet the vehicle still had to offer a free
    // one to get here.
    chosen_seat = game->sit_place >= 1 ? game->sit_place : seat;
    bound = d;
  }
  if (!chosen) return nullptr;
  man->GoToVehicle(chosen, chosen_seat, static_cast<int>(kVehicleSearch));
  // Claimed after the choice is final, so a car that lost to a nearer one is never asked for.
  ClaimSeat(*chosen, chosen_seat);
  // The character walks to the seat itself.
  target = false;
  return chosen;
}
