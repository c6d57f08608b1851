#pragma once
// The weapons of one armed character: the inventory of weapon copies, the selected weapon, the
// aim given by the character's driver, the fire-rate timer, the spread and the reload. The copy
// with local authority fires; every other copy only shows the replicated weapon and plays the
// effects the owner sends.
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game_base/class_weapon.h"

namespace eng {
class Animator;
class AudioSource;
class Transform;
class network_view;
}  // namespace eng

class WorldAssets;
class Character;
class sc_projectile;
class sc_weapon_network;

class sc_weapon : public eng::Behaviour {
  ENG_TYPE(sc_weapon, eng::Behaviour)

 public:
  static constexpr float kShootPoseSeconds = 0.05f;
  static constexpr float kFlashSeconds = 0.05f;
  static constexpr float kReloadPoseSeconds = 0.5f;
  // Time the character takes to raise the weapon into the aim pose; a shot asked for while the
  // pose is still rising waits for it.
  static constexpr float kAimPoseSeconds = 0.2f;
  static constexpr float kSkinDelay = 0.2f;
  static constexpr float kDrawSkinDelay = 0.1f;
  // Decals a weapon shows to the other peers, and the most the decal editor saves.
  static constexpr size_t kSentDecals = 3;
  static constexpr int kSavedDecals = 10;
  static constexpr float kEffectVolume = 0.3f;
  // Developer key O adds this catalogue weapon.
  static constexpr int kDeveloperWeapon = 10;
  // Pose number of thrown weapons (no reload pose).
  static constexpr int kThrownType = 3;
  // Launch factor of a projectile without gravity or without anything ahead; the reach of the
  // ray that measures how far a throw should go.
  static constexpr float kLaunchFactor = 20;
  static constexpr float kLaunchRay = 30;

  eng::Ref<eng::Animator> animator;
  // The third-person muzzle flash of this character, made on first use.
  eng::Ref<eng::Object> muzzle_flash;
  bool reload = false;
  bool zoom = false;
  bool fight_pos = false;
  // Hand bone that the weapon holder object follows, and the holder object; models are mounted
  // under its child "create_point".
  eng::Ref<eng::Transform> weapon_bone;
  eng::Ref<eng::Object> weapon_ob;
  // Homing target handed to launched projectiles.
  eng::Ref<eng::Object> target;
  // The inventory; the list index is the slot number.
  std::vector<ClassWeapon> weapon;
  // The selected weapon's definition: on a remote copy the display copy, before the first
  // selection the default definition. The live copy (ammunition) is Current().
  ClassWeapon current_weapon;
  int weapon_index = 0;
  // Catalogue id of the selected weapon (replicated) and the id this copy shows.
  int weapon_select = 0;
  int weapon_select_old = -1;
  // Spread in degrees now, and the part caused by movement.
  float accuracy = 0;
  float accuracy_run = 0;
  float shot_power = 0;
  eng::Vector3 shot_position;
  eng::Vector3 shot_direction;
  eng::Ref<eng::AudioSource> audio_source;
  float fire_timer = 0;
  bool can_fire = false;
  bool fire = false;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<Character> script_man;
  eng::Ref<eng::network_view> network_view;
  // Decals received from the owner.
  WeaponSkinList weapon_skin = std::make_shared<std::vector<ClassWeaponSkin>>();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The selected weapon as it is now: the inventory slot when one is selected, else the display
  // or default copy; null while nothing was ever selected or shown.
  const ClassWeapon* Current() const;
  ClassWeapon* Current();
  // The one rule behind both: `Self` is sc_weapon or const sc_weapon.
  template <class Self>
  static auto* CurrentOf(Self& self) {
    using Weapon = std::conditional_t<std::is_const_v<Self>, const ClassWeapon, ClassWeapon>;
    Weapon* none = nullptr;
    if (self.weapon_index >= 0 && self.weapon_index < static_cast<int>(self.weapon.size())) {
      return &self.weapon[self.weapon_index];
    }
    return self.weapon_select_old >= 0 ? &self.current_weapon : none;
  }
  // This peer fires for the character: offline, or it owns the character.
  bool HasLocalAuthority() const;

  // Requests from the driver.
  void Fire(const eng::Vector3& pos, const eng::Vector3& dir, bool shot);
  void Shot(float power);
  void Reload();
  void ShowWeapon();
  void SelectWeapon(int slot, bool important);
  void SelectWeaponIndex(int id, bool important);
  void NextWeapon();
  void PreviousWeapon();
  // Adds catalogue weapon `id`; a weapon already carried gains a clip unless a slot is to be
  // replaced. Negative bullets give a full magazine, negative clips the catalogue's clips.
  void AddWeapon(int id, bool skin, int bullets, int clips, bool replace, bool replace_current,
                 const WeaponSkinList& decals = nullptr);

  // One shot now (also an animation event of post-shot weapons).
  void ShotNew();
  void PostShot();
  // Remote copies: shows catalogue weapon `id`.
  void SelectWeaponNet(int id);

  // Remote-call handlers, on every copy.
  void ReloadRpc();
  void ShowWeaponRpc();
  void PostShotEffectRpc();
  void CreateLine(eng::Vector3 hit);
  void ShootEffect();
  void ProjectileShootEffect();
  void ClearWeaponSkinRpc();
  void SetWeaponSkinRpc(int id, float scale, float rotation, float x, float y);
  // Sends one decal of the current weapon to the other peers.
  void SetWeaponSkin(int id, float scale, float rotation, eng::Vector2 position);
  void ClearWeaponSkin();

  // Delayed calls.
  void ReloadFalse();
  void ReloadFalseAnim();
  void ShootFalse();
  void DeactivateMF();
  void SelectWeaponSkin();
  void DrawSkin();

  // Launches the weapon's projectile.
  void CreateProjectile();
  // How hard a projectile launched from `from` is pushed: by the charge, else by the distance
  // to what lies ahead along the shot (the shooter's own colliders aside).
  float LaunchFactor(bool gravity, const eng::Vector3& from) const;
  // Drops the current weapon into the world as a pickup; takes a pickup.
  void DropWeapon();
  void TakeDropWeapon(sc_weapon_network* pickup);

  static void Reflect(eng::TypeBuilder<sc_weapon>& t);

 private:
  // A reload whose refill is still to come: the slot it reloads (-1: the display copy) and the
  // catalogue id of the weapon in it.
  struct PendingReload {
    double due = 0;
    int slot = -1;
    int id = 0;
  };

  void TakeComponents();
  void MakeHolderObject();
  void FireTimer(float dt);
  void SpreadStep(float dt);
  void DeveloperKey();
  // Copies the live slot into current_weapon after a change.
  void SyncCurrent();
  void PlayClip(const AudioClipPath& clip, float volume);
  sc_projectile* LaunchProjectile(const ClassWeapon& live);
  void IgnoreShooter(eng::Object& projectile);
  void Push(sc_projectile& projectile, const ClassWeapon& live, const eng::Vector3& from);
  void SetAnimBool(const char* name, bool value);
  void SetAnimInt(const char* name, int value);
  bool IsFirstPersonTarget() const;
  bool Online() const;
  void ReadSavedSkin(int id, std::vector<ClassWeaponSkin>& out) const;
  bool SendsSkin() const;
  // The 6-argument form that scene data and callers by name use.
  void AddWeaponByName(int id, bool skin, int bullets, int clips, bool replace,
                       bool replace_current);

  std::vector<PendingReload> pending_reloads_;
  // Seconds the combat stance has lasted; 0 while it is off.
  float aim_pose_timer_ = 0;
  // The last bad replicated id logged, so that a repeated one is logged once.
  int bad_select_logged_ = std::numeric_limits<int>::min();
};
