#pragma once
// One car, motorbike or helicopter: kind, engine sound, health, fuel, seats, cargo, paint, the
// driving inputs that drivers write and controllers read, and the values replication carries.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game_base/item_records.h"
#include "vehicles/vehicle_records.h"

namespace eng {
class AudioSource;
class MeshRenderer;
class Rigidbody;
class network_view;
}  // namespace eng

class WorldAssets;
class sc_health;
class Character;
class sc_sirena;
class sc_vehicle_turret;
class VehicleTraffic;

class sc_vehicle : public eng::Behaviour {
  ENG_TYPE(sc_vehicle, eng::Behaviour)

 public:
  enum class EnumVehicleType { car = 0, helicopter = 1, motorbike = 2 };
  enum class EnumEngine { stop = 0, start = 1, work = 2, finish = 3 };

  static constexpr float kTimer5Seconds = 5;
  static constexpr float kDelayedColorSeconds = 0.1f;
  static constexpr float kSwimTimeout = 0.1f;
  static constexpr float kWreckRemovalSeconds = 15;
  static constexpr float kCrashMinSpeed = 5;
  static constexpr float kCrashHighSpeed = 20;
  static constexpr int kCrashDamagePerSpeed = 20;
  static constexpr int kTextureColorBase = 100;
  // What each occupant takes when the vehicle blows up.
  static constexpr int kOccupantDeathDamage = 1000;
  // Below this height a vehicle has fallen out of the world.
  static constexpr float kWorldFloor = -100;
  // How often the owner notes where the vehicle stands on the ground, and how far below its
  // origin it looks for that ground.
  static constexpr float kGroundPoseSeconds = 0.5f;
  static constexpr float kGroundProbe = 1.5f;

  // Id of the vehicle's network view; 0 while it has none.
  int view_id = 0;

  eng::Ref<WorldAssets> script_game;
  // Template references that no vehicle rule reads.
  eng::Ref<eng::Object> target_sphere;
  eng::Ref<sc_vehicle_turret> script_turret;
  eng::Ref<sc_sirena> script_sirena;
  eng::Ref<sc_health> script_health;
  // The ambient traffic that created this vehicle, if any; taken from the scene when unset.
  eng::Ref<VehicleTraffic> script_traffic;
  // When set, crash damage is taken only from collisions with that vehicle.
  eng::Ref<sc_vehicle> script_vehicle_damage;
  // The owned-vehicle record this vehicle was created from, shared with the game's list of
  // owned vehicles; empty for all other vehicles.
  std::shared_ptr<ClassSaveCar> save_car;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Rigidbody> rigid_body;
  std::vector<ClassVehiclePlace> place;
  std::vector<ClassBaggagePlace> baggage_place;
  std::vector<ClassCameraVehicle> camera_point;
  std::vector<eng::Ref<eng::MeshRenderer>> detail_color;
  std::vector<eng::Ref<eng::MeshRenderer>> glass;
  std::vector<int> color_texture;
  eng::Ref<eng::Object> death_ob;
  eng::Ref<eng::Object> wheels;
  eng::Ref<eng::Object> wheels2;
  eng::Ref<eng::Object> sounds;
  eng::Ref<eng::Object> bot_ray_right;
  eng::Ref<eng::Object> bot_ray_left;
  eng::Ref<eng::Object> baggage_point;
  eng::Ref<eng::Object> crash_door_point;
  eng::Ref<eng::Object> crash_door_point_clone;
  eng::Ref<eng::Object> ray_collision;
  eng::Ref<eng::MeshRenderer> back_light;
  eng::Color color = eng::Color::White();
  eng::Color light_color{0.5f, 0.5f, 0.5f, 1};
  eng::Color light_color_stop{1, 0, 0, 1};
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> audio_source_crush;
  eng::AudioClip* sount_engine = nullptr;
  eng::AudioClip* sount_engine_start = nullptr;
  eng::AudioClip* sount_engine_stop = nullptr;
  std::string image;
  bool death = false;
  bool respawn = false;
  bool set_color = true;
  bool water_force = false;
  bool out_traffic = false;
  bool traffic = false;
  bool dont_destroy_mission = false;
  bool locked = true;
  bool open_for_player = false;
  bool lod = false;
  bool ragdoll_death = false;
  EnumEngine engine = EnumEngine::stop;
  EnumVehicleType type = EnumVehicleType::car;
  int health = 1000;
  int health_max = 1000;
  int health_procent = 100;
  int gas = 1000;
  int gas_max = 1000;
  int price = 10000;
  int gear = 0;
  int baggage_scale = 2;
  int traffic_man = 0;
  int kill_list_image = 101;
  int icon = 0;
  // Driving inputs: forward positive, right positive.
  float throttle = 0;
  float steer = 0;
  float height = 0;
  float height_max = 100;
  float rpm = 0;
  float nitro = 0;
  float brake_index = 1;
  float offset_pos = 0;
  float speed_limit = 1;
  float money_for_kill = 1;
  bool brake = false;
  bool shift = false;
  bool swim = false;
  bool crash = false;
  float net_throttle = 0;
  float net_steer = 0;
  float net_engine_pitch = 0;
  // Signed forward speed, m/s.
  float net_speed = 0;
  float net_rotor_rotate = 0;
  eng::Vector3 size{2, 2, 5};
  eng::Vector3 net_velocity;
  eng::Vector3 start_position;
  eng::Vector3 start_rotation;
  eng::Vector3 velocity;
  int invoke_color = 0;
  float swim_timer = 0;
  std::string info_text;
  float temp_motor = 0;
  // The last pose in which the owner saw the vehicle stand on the ground.
  bool ground_pose_known = false;
  eng::Vector3 ground_position;
  eng::Vector3 ground_rotation;
  float ground_pose_timer = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  // Engine sound.
  void EngineStart();
  void EngineStop();
  // Driving helpers.
  void Brake(float strength);
  void Swim();
  void Reset();
  void Timer5();
  // Paint.
  void SetColor(int index, bool delayed);
  void SetColorRpc(int index);
  void InvokeSetColor();
  void SaveColor(int index);
  // Cargo.
  void TakeObject(int index);
  void TakeObjectRpc(int index, int place_index);
  void DropObject(int place_index);
  void DropObjectRpc(int place_index);
  // Seats and ownership.
  void SetViewID(int man_id, int place_index);
  void SetViewIDRpc(int man_id, int place_index);
  void OutVehicleRpc(int place_index);
  void AddForceRpc(const eng::Vector3& force, const eng::Vector3& point);
  // Damage, death and removal.
  void Damage(int amount);
  void DamageRpc(int amount);
  void Death();
  void DeathRpc();
  void DeathEffect();
  void CrushRpc(bool high);
  void DestroyVehicle();
  void DestroyVehicleRpc();
  void DestroyTrafficVehicle();
  void DestroyTrafficVehicleRpc();
  // Revival: alive, full health, and back at the start pose when `respawn` is set.
  void ReSpawn();
  void ReSpawnRpc();
  // Put back on a spot, stopped and whole, by the peer that simulates the vehicle: the rules'
  // peer may not own it.
  void ReturnTo(const eng::Vector3& position, const eng::Vector3& euler);
  void ReturnToRpc(const eng::Vector3& position, const eng::Vector3& euler);

  // This peer simulates the vehicle: it owns the view, or the game is offline.
  bool IsOwner() const;
  bool IsMultiplayer() const;

  static void Reflect(eng::TypeBuilder<sc_vehicle>& t);

 private:
  void UpdateOwner(float dt);
  void UpdateEngineSound();
  void UpdateSwim(float dt);
  void UpdateFall(float dt);
  bool StandsOnGround() const;
  void FellOutOfTheWorld();
  void PutBackOnGround();
  void UpdateBackLight() const;
  void ApplyPlainColor(int index);
  void ApplyTextureColor(int index);
  // Damage and death steps.
  void TakeDamage(int amount);
  void HideLowHealthBar();
  void SpeedAwayDriver();
  void KillOccupants();
  void CreateExplosion();
  void ApplyWreckLook();
  void StopController();
  void RemoveParts();
  void ShowWreckEffect();
  bool HasLivingOccupant() const;
  void RemoveVehicle();
  void ReturnToStart();
  void PlaceAt(const eng::Vector3& position, const eng::Vector3& euler);
  bool ValidPlace(int place_index) const;
  bool ValidBaggagePlace(int place_index) const;
  bool SenderOwnsMan(int man_id, int sender_actor) const;
  // The character copy with that network view id on this peer, or null.
  Character* FindMan(int man_id) const;
  // Why a seat claim is refused on the owner; empty when it is granted.
  std::string RefuseSeatClaim(int man_id, int place_index, int sender_actor) const;
};

template <>
struct eng::EnumNames<sc_vehicle::EnumVehicleType> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"car", 0}, {"helicopter", 1}, {"motorbike", 2}}};
};

template <>
struct eng::EnumNames<sc_vehicle::EnumEngine> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"stop", 0}, {"start", 1}, {"work", 2}, {"finish", 3}}};
};
