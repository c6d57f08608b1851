#pragma once
// The world registry of a map scene, on the scene object named "Game": the data and the
// operations of WorldAssets, the hit effects of the shot and hit rules, and the local player's
// death presentation.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "game_base/world_assets.h"
#include "weapons/class_bullet_impact_list.h"
#include "weapons/sc_fps_weapon.h"

class sc_man;
class sc_vehicle;
class sc_net_work;
class sc_controll_point;
class sc_weapon;

class sc_game : public WorldAssets {
  ENG_TYPE(sc_game, WorldAssets)

 public:
  // Hit effects of the shot and hit rules, by pool number.
  std::vector<ClassBulletImpactList> free_particle;
  std::vector<ClassBulletImpactList> all_particle;

  // The registry of the active scene; null without one.
  static sc_game* Find();
  // The game manager behind `script_network`.
  sc_net_work* Network() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  sc_man* FindManID(int id) const;
  sc_vehicle* FindVehicleID(int id) const;
  void DeathPlayer(bool restart) override;
  void ResetControllPlayer() override;
  void SlowTimeFalse();
  void ShowInterstitial();
  void DeathBot(sc_man& man) override;
  void DeathPlayerFps();
  void SetControllPoint(const sc_controll_point& point);
  void AddWeaponClass();
  void SetWaterQuality();
  void SetQuality();
  void LoadQuality();
  void SetQualityShaders();

  sc_vehicle* LocalPlayerVehicle() const override;
  void FPSAnim(sc_fps_weapon::EnumFPSanim anim) override;

  // Shot and hit rules; they run on the peer that owns the shooter. Shot returns where the
  // ray ends (the hit point, or 100 m along the spread direction on a miss).
  void ShotWater(const eng::Vector3& position, const eng::Vector3& direction, float damage,
                 const eng::Transform* ignore) override;
  static constexpr float kWaterRange = 50;
  eng::Vector3 Shot(const eng::Vector3& position, const eng::Vector3& direction, float accuracy,
                    float damage, float force, Character* holder, bool ignore_player) override;
  void HitPlayer(sc_man* attacker, sc_man* victim, const eng::Vector3& point,
                 const eng::Vector3& direction, float damage, float force, int weapon,
                 bool ignore_player);
  void HitVehicle(sc_vehicle* vehicle, float damage, sc_man* attacker);
  void HitSimple(sc_man* attacker, sc_man* victim, float damage, int weapon);
  // Area effects (blast, flash, fire) and the creation of one by its entry.
  void Explosion(const sc_explosion& effect) override;
  void Flash(const sc_explosion& effect) override;
  void Fire(const sc_explosion& effect) override;
  void CreateExplosion(int index, const eng::Vector3& position, float radius, int damage,
                       float force, Character* attacker, int weapon) override;
  // Launchers that are not weapon holders (vehicle guns): their projectiles and tracers.
  LaunchedProjectile LaunchProjectile(const ProjectileLaunch& launch) override;
  void ShowTracer(const eng::TemplateRef& tracer, const eng::Vector3& from,
                  const eng::Vector3& to) override;
  // The kill chain on the peer that computed the fatal hit.
  void AddKill(sc_man* killer, sc_man* victim, int weapon);
  // Shows the pooled hit effect of surface `kind` and effect `impact` (a remote call to all).
  void CreateImpact(int kind, int impact, eng::Vector3 position, eng::Vector3 euler);
  // Surface kind 0..9 of a physics material name.
  static int SurfaceKind(std::string_view material_name);
  // The damage factor, uniform in 0.7..1.3; tests may replace the draw.
  float DamageFactor();
  std::function<float()> damage_factor;

  static void Reflect(eng::TypeBuilder<sc_game>& t);

 private:
  void ReadSettings();
  void DestroyTrees();
  void UpdateKillStreak(float dt);
  void UpdateKillFeed(float dt);
  void UpdateSoundPool();
  void UpdateHitEffectPools();
  void ExplosionProps(const sc_explosion& effect);
  void ExplosionMen(const sc_explosion& effect);
  void ExplosionVehicles(const sc_explosion& effect);
  void UpdateTracerPool();
  bool IsMasterClient() const;
  void WarnOnce(bool& warned, const std::string& message) const;

  mutable bool effect_particles_warned_ = false;
  mutable bool water_mask_warned_ = false;
  mutable bool rank_missing_warned_ = false;
  mutable bool comander_warned_ = false;
};
