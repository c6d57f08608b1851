#pragma once
// The bot brain behind match bots, pretend players and city characters: it finds an enemy on a
// timer that shrinks with the bot difficulty, turns the character toward it and fires its
// weapon when aim and spread allow, dodges, aims a driven vehicle's turret, walks navigation
// paths to the goals of the mode, takes vehicles and buys a match bot's equipment. It runs only
// on the peer that spawned the character.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh.h"

namespace eng {
class Object;
}
class ClassCountry;
class ClassWeapon;
class WorldAssets;
class WorldRules;
class sc_area;
class sc_man;
class sc_player_network;
class sc_vehicle;
class sc_weapon;
class sc_weapon_network;
struct FlagGoal;

class sc_bot_new : public eng::Behaviour {
  ENG_TYPE(sc_bot_new, eng::Behaviour)

 public:
  static constexpr int kDefaultDifficulty = 5;
  // Navigation queries: area mask of the walkable ground and the search radius.
  static constexpr int kWalkableMask = 1;
  static constexpr float kNavSearch = 100;
  // The weapon every participant is spawned with.
  static constexpr int kFirstWeapon = 50;

  // --- Difficulty rules (d is the bot difficulty).
  static float TurnRate(int d) { return static_cast<float>(d + 5); }
  // Largest search delay; the delay is uniform in [m/2, m] plus 0.1 s.
  static float SearchDelayMax(int d) { return static_cast<float>(10 - d); }
  static float AimTolerance(int d) { return static_cast<float>(15 - d); }
  static int WobbleAmplitude(int d) { return (10 - d) / 4; }
  // The spread beyond which a burst stops, at `distance` metres.
  static float SpreadTolerance(const ClassWeapon& weapon, float distance, int d);

  eng::Ref<sc_man> script_man;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_man> enemy;
  eng::Ref<sc_man> script_enemy;
  // The control point's object; its state comes from the game manager.
  eng::Ref<eng::Object> controll_point;
  eng::Ref<sc_area> target_area;
  eng::Ref<sc_weapon_network> drop_weapon;
  bool target = false;
  bool out_vehicle = false;
  bool dontstopfire = false;
  float dontstopfire_timer = 0;
  eng::NavMeshPath nav_mesh_path;
  bool go_fire = false;
  eng::Vector3 go_fire_pos;
  float go_fire_timer = 0;
  bool fight_pos = false;
  float fight_timer = 0;
  bool fire_turret = false;
  float fire_turret_timer = 0;
  bool accuracy_can_fire = true;
  eng::Vector3 target_angle;
  eng::Vector3 target_position;
  eng::Vector3 offset_target_pos;
  eng::Vector3 offset_target_pos_random;
  int point = 0;
  int point_random = -1;
  float target_distance = 0;
  float move_timer = 0;
  float move_timer_max = 0;
  // Headway of the walk: where it was at the last check and how long since.
  eng::Vector3 stuck_check_pos;
  float stuck_timer = 0;
  eng::Vector3 aside_direction;
  float aside_timer = 0;

  void Start() override;
  void Update() override;

  // --- Fighting.
  void FindEnemy();
  void VehicleFindEnemy();
  void GoFire();
  void DontStopAndFire();
  void FightPos();

  // --- Walking and goals.
  void GoToTarget(eng::Vector3 _position, float _radius, bool _nav_mesh, bool _hit_ray);
  bool GoNavMesh(eng::Vector3 _position);
  void Move();
  void MoveVehicle();
  void GoToWalk();
  void GoToEnemy();
  void GoToFlag();
  void GoToControllPoint();
  void FindDropWeapon();
  sc_vehicle* FindVehicle();

  // --- Buying. Each does nothing while the character is dead or has no participant record.
  void BuyWeapon();
  void BuyPistol();
  void BuyWeaponTournament();

  static void Reflect(eng::TypeBuilder<sc_bot_new>& t);

 private:
  // References, looked up when a spawner or a test left them empty.
  sc_man* Man();
  WorldAssets* Game();
  WorldRules* Network();
  sc_weapon* Weapons();
  int Difficulty();
  float SearchDelay();
  float BuyWait();
  sc_player_network* Record();

  // Per-frame work.
  void UpdateVehicle(float dt);
  void UpdateTurret(sc_vehicle& vehicle, float dt);
  bool LeavesAtGoal(sc_vehicle& vehicle);
  bool TakeWheel(sc_vehicle& vehicle, float dt);
  // Returns false when the frame's work ends at once (a pending walk to a seat).
  bool UpdateOnFoot(float dt);
  void Stand();
  void GoalTimer(float dt);
  bool GoalMode();
  void PickUp();
  void Timers(float dt);
  void Fight(float dt);
  void AimAndFire(sc_man& man, sc_weapon& weapons);
  void FireGate(sc_weapon& weapons, const ClassWeapon& weapon);
  void FightMove(sc_man& man);
  void Wobble(float dt);
  void Walk();
  // A walk that makes no headway (a prop or a parked car the mesh does not know) steps aside and
  // plans again from where it stands.
  bool Unstick(sc_man& man, float dt);
  void WalkEnded();

  // The character has sat at the wheel since the last goal step on foot.
  bool drives_ = false;
  // Seconds at the wheel of a car that another peer still simulates.
  float hand_over_timer_ = 0;

  // Enemy searches.
  bool KeepsEnemy(const eng::Vector3& from, float min_range, float range, uint32_t mask);
  sc_man* NearestEnemy(const eng::Vector3& from, float min_range, float range, uint32_t mask);
  bool IsCandidate(const sc_man& other) const;
  void EnemyFound(sc_man& found);

  // Goal helpers.
  void GoToArea(const sc_area& area, float radius);
  bool GoToPatrolArea();
  bool CarriesObject(int kind);
  bool CarriesFlag();
  // A carried flag moves: the bot that chases or escorts it plans its path again soon.
  void FollowsFlag(const FlagGoal& flag);
  void MoveBomb();
  void MoveCaptureFlag();
  void DriveTo(const eng::Vector3& position);
  void DriveToControllPoint();
  void StopVehicle();
  bool FreeSeat(const sc_vehicle& vehicle, int* seat) const;
  bool SeesVehicle(const sc_vehicle& vehicle) const;
  void ClaimSeat(sc_vehicle& vehicle, int seat);

  // Buying helpers.
  const ClassCountry* Nation();
  void AddLoadoutWeapon(int catalogue, bool replace);
  void SelectLastWeapon();
  bool Pay(sc_player_network& record, int price);
};
