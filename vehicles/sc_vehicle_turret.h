#pragma once
// A gun or rocket launcher mounted on a vehicle. Its operator (the driver: the local player's
// controls or a bot) writes the aim point `target_pos` and the trigger `fire`; every copy turns
// the turret and barrel toward the aim point at a limited rate, and only the vehicle's owner
// shoots: hitscan bullets through the registry's shot rule, or launched projectiles. Every
// peer shows the muzzle flash, tracer and sound through "ShootEffect"; each shot pushes the
// vehicle back.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"

namespace eng {
class AudioSource;
class Object;
class ParticleSystem;
class Transform;
class network_view;
}  // namespace eng

class Character;
class WorldAssets;
class sc_vehicle;

class sc_vehicle_turret : public eng::Behaviour {
  ENG_TYPE(sc_vehicle_turret, eng::Behaviour)

 public:
  // A water turret only aims: the vehicle's water cannon sprays while `fire` is held.
  enum class EnumTurretType { bullet = 0, projectile = 1, water = 2 };

  // Degrees per second the turret and the barrel turn at most.
  static constexpr float kTurnRate = 100;
  // Reach of the crosshair ray, metres.
  static constexpr float kCrossRange = 500;
  // Recoil is this many times the hit force.
  static constexpr float kRecoilFactor = 2;
  // Upward lift added to a gravity projectile's launch direction (per metre of aim).
  static constexpr float kGravityLift = 0.1f;
  static constexpr float kFlashSeconds = 0.2f;
  static constexpr float kFlashLodSeconds = 0.05f;
  // Above this quality level the full muzzle flash shows.
  static constexpr int kFullFlashQuality = 4;
  static constexpr int kProjectileCameraWindow = 15;

  float fire_rate = 0.1f;
  float damage = 40;
  float damage_radius = 10;
  float force = 15000;
  float accuracy = 10;
  float muzzle_scale = 2;
  float bullet_speed = 200;
  float fire_max_range = 500;
  float fire_min_range = 0;
  EnumTurretType type = EnumTurretType::bullet;
  int cross = 0;
  bool fire = false;
  bool fire_effect = false;
  // Projectile template (projectile type) or tracer-line template (bullet type).
  eng::TemplateRef bullet;
  eng::TemplateRef muzzle_flash;
  eng::TemplateRef muzzle_flash_lod;
  // Turned about the vertical axis (yaw).
  eng::Ref<eng::Transform> turret;
  // The barrel, turned about its local x axis (pitch); optional.
  eng::Ref<eng::Transform> dulo;
  // Aim pointer, pointed at the target every frame from `dir_point2`.
  eng::Ref<eng::Transform> dir_point;
  eng::Ref<eng::Transform> dir_point2;
  // The muzzle, moved to each of `shot_points` in turn.
  eng::Ref<eng::Transform> shot_point;
  std::vector<eng::Ref<eng::Transform>> shot_points;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<AudioClipPath> sound_shoot;
  // Continuous fire effect.
  eng::Ref<eng::ParticleSystem> particle;
  // World point to aim at.
  eng::Vector3 target_pos;
  // Where the muzzle now points: the crosshair and the shot direction.
  eng::Vector3 cross_pos;
  // Remaining aim error in degrees: x pitch, y yaw.
  eng::Vector2 turret_angle;
  // Allowed local pitch of the aim pointer: x lowest, y highest (negative is upward).
  eng::Vector2 dulo_angle_max{-50, 5};
  eng::Vector3 target_angle;
  int shot_point_num = 0;
  float fire_timer = 0;

  void Awake() override;
  void Update() override;

  void Shot();
  void CreateProjectile();
  // On every peer: the tracer to `end` (none for the zero vector), the muzzle moved to
  // position `muzzle` (none below 0), the flash and the sound.
  void ShootEffect(eng::Vector3 end, int muzzle);
  void CreateLine(const eng::Vector3& end);

  // This peer shoots: it owns the vehicle, or the game is offline.
  bool IsOwner() const;
  // The character in the driver seat, who operates the gun; null when the seat is empty.
  Character* Driver() const;

  static void Reflect(eng::TypeBuilder<sc_vehicle_turret>& t);

 private:
  void UpdateFireTimer(float dt);
  void Aim(float dt);
  void UpdateAimError();
  void UpdateCrossPoint();
  void UpdateFireEffect();
  void NextMuzzle();
  void PlaceMuzzle(int index);
  void Recoil(const eng::Vector3& direction);
  eng::Vector3 Spread(const eng::Vector3& direction);
  void Launch(eng::Object& projectile, const eng::Vector3& aim, bool gravity);
  void ShowMuzzleFlash();
  void PlayShotSound();
  eng::Transform& Muzzle();
  WorldAssets* Game();
};

template <>
struct eng::EnumNames<sc_vehicle_turret::EnumTurretType> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"bullet", 0}, {"projectile", 1}, {"water", 2}}};
};
