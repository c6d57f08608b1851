#pragma once
// The world registry as the layers below the game manager see it: shared settings, sounds,
// effect templates, catalogues, live lists and pools, and the operations the characters,
// vehicles and weapons call (shots, sounds, weapon copies, deaths). The registry, sc_game, on
// the scene object named "Game", derives from it and registers itself as the runtime's
// WorldAssets service when attached.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "game_base/asset_paths.h"
#include "game_base/class_decal.h"
#include "game_base/class_weapon.h"
#include "game_base/fps_anim.h"
#include "game_base/hit_ground.h"
#include "game_base/item_records.h"
#include "game_base/wrapper_records.h"

namespace eng {
class Transform;
class Object;
}
class Character;
class WorldRules;
class sc_bullet_line;
class sc_explosion;
class sc_camera_new;
class sc_language;
class sc_man;
class sc_object_network;
class sc_patches_new;
class sc_path_point;
class sc_player;
class sc_vehicle;
class sc_weapon;
class sc_weapon_network;

class WorldAssets : public eng::Behaviour {
  ENG_TYPE(WorldAssets, eng::Behaviour)

 public:
  static constexpr const char* kObjectName = "Game";
  static constexpr size_t kHitEffectPoolCap = 20;
  static constexpr float kKillStreakSeconds = 5;
  static constexpr float kKillFeedLineSeconds = 3;
  static constexpr float kDeathTimeScale = 0.2f;

  // What the creation step decided for the render and audio services to apply.
  struct GraphicsApplied {
    bool sun_hard_shadows = false;
    bool vsync = false;
    int target_frame_rate = 30;
    float listener_volume = 0;
    // -1 no water surface, 0 simple, 1 reflective, 2 refractive.
    int water_mode = -1;
    int water_refraction_mask = 0;
  };

  int language = 0;
  int quality = 0;
  int flare_distance = 30;
  int particles = 10;
  int effect_particles = 0;
  int sit_place = 0;
  int water_layer = 0;
  int comander_current_weapon = 0;
  int comander_target_weapon = 0;
  int ads_bar = 0;
  bool multiplayer = false;
  bool mobile = false;
  bool muzzle_flash = false;
  bool bullet_impact = false;

  std::vector<ClassAudioClip> sound_death;
  std::vector<ClassAudioClip> sound_damage;
  std::vector<ClassAudioClip> sound_step;
  std::vector<ClassAudioClip> sound_team_go;
  std::vector<ClassAudioClip> sound_team_damage;
  std::vector<ClassAudioClip> sound_controll_point;
  std::vector<ClassAudioClip> sound_bomb_planted;
  std::vector<ClassAudioClip> sound_bomb_defuse;
  std::vector<AudioClipPath> sound_select_weapon;
  std::vector<AudioClipPath> sound_hit_head;
  std::vector<AudioClipPath> sound_car_crush;
  std::vector<AudioClipPath> sound_car_crush_high;
  std::vector<AudioClipPath> sound_kill;
  std::vector<AudioClipPath> sound_win;
  std::vector<AudioClipPath> sound_other;

  std::vector<eng::TemplateRef> explosion;
  std::vector<eng::TemplateRef> explosion_effect;
  // What a wreck's painted parts turn into.
  eng::Material death_material{"Diffuse"};
  std::vector<eng::Ref<eng::Object>> target;
  std::vector<eng::Ref<eng::Object>> trees;
  std::vector<eng::Ref<eng::Object>> bullet_points;
  std::vector<ClassTransform> explosion_effect_lod;
  std::vector<ClassTransform> muzzle_flash_effect;
  // Simple muzzle-flash models, by the weapon's muzzle flash number.
  std::vector<eng::TemplateRef> muzzle_flash_effect_lod;

  std::vector<ClassWeapon> weapon;
  std::vector<ClassTakeObject> take_object;
  std::vector<ClassLicense> license;
  std::vector<ClassArmor> armor;
  std::vector<ClassArmor> helmet;
  std::vector<ClassBulletType> bullet_type;
  // Hit effects by surface kind (see SurfaceKind).
  std::vector<ClassDecal> bullet_decal;

  std::vector<eng::Color> vehicle_color;
  std::vector<TexturePath> vehicle_tex_color;
  std::vector<TexturePath> tex_controll_point_bar;
  std::vector<TexturePath> tex_players;
  std::vector<TexturePath> tex_kill_list;
  std::vector<SpritePath> sprite_controll_point_bar;
  std::vector<SpritePath> sprite_power_bar;
  std::vector<SpritePath> sprite_armor;
  std::vector<SpritePath> sprite_helmet;
  std::vector<int> water_layer_mask;
  std::vector<eng::Ref<eng::Object>> minimap_icon;
  std::vector<eng::Ref<eng::Object>> bank_point;
  std::vector<eng::Vector3> place_direction;
  // Wheel effects by ground kind: 0 any ground, 1 grass, 2 water.
  std::vector<HitGround> wheel_hit;
  TexturePath tex_white_flag;
  int out_vehicle_ray = 0;
  int layer_shot = 0;
  int layer_static = 0;
  int see_bot = 0;
  eng::Ref<eng::Object> target_point;
  eng::TemplateRef weapon_network;

  // Live lists.
  std::vector<eng::Ref<sc_man>> man;
  std::vector<eng::Ref<sc_vehicle>> vehicle;
  std::vector<ClassScMan> team_man;
  std::vector<eng::Ref<sc_path_point>> path;
  std::vector<eng::Ref<sc_path_point>> fish_path;
  std::vector<eng::Ref<sc_object_network>> objects;
  std::vector<eng::Ref<sc_weapon_network>> weapon_drop;

  // Pools: 3D sound sources (objects made from `audio_source_sound`) and tracers; the hit effects
  // are the registry's own.
  std::vector<eng::Ref<eng::Object>> free_sound;
  std::vector<eng::Ref<eng::Object>> all_sound;
  std::vector<eng::Ref<sc_bullet_line>> all_bl;
  std::vector<eng::Ref<sc_bullet_line>> free_bl;

  eng::Ref<sc_player> script_player;
  eng::Ref<sc_camera_new> script_camera;
  eng::Ref<WorldRules> script_network;
  // The city's waypoint graph; found in the scene when not set.
  eng::Ref<sc_patches_new> script_pathes;
  eng::Ref<sc_language> script_language;
  eng::Ref<eng::Object> water;
  eng::Ref<eng::Object> audio_source;
  eng::TemplateRef audio_source_sound;
  eng::Ref<eng::Object> direction_light;

  int kill_count = 0;
  int ads_count = 0;
  float kill_count_timer = 0;
  float kills_timer = 0;

  GraphicsApplied graphics;

  // What a launcher that is not a weapon holder (a vehicle's gun) asks of a projectile.
  struct ProjectileLaunch {
    const eng::TemplateRef* projectile = nullptr;
    eng::Vector3 position;
    eng::Quaternion rotation;
    Character* shooter = nullptr;
    float speed = 0;
    float radius = 0;
    int damage = 0;
    // Weapon code the projectile's kills carry.
    int weapon = 0;
  };
  // The launched projectile as the launcher sees it; no object when none was made.
  struct LaunchedProjectile {
    eng::Object* object = nullptr;
    bool gravity = false;
    bool camera_view = false;
  };

  // The registry of the active scene; null without one.
  static WorldAssets* Find();
  // The registry registered with the runtime of `component`'s scene, or null.
  static WorldAssets* Of(const eng::Component& component);

  // Plays a clip at a point from the pooled 3D sound sources.
  void PlaySound(const AudioClipPath& clip, const eng::Vector3& position, float volume);
  // A holder's own copy of catalogue weapon `id`, its model mounted under the "create_point" of
  // the holder's weapon object `holder_model`; none when `id` is outside the catalogue.
  std::optional<ClassWeapon> AddWeapon(int id, eng::Object* holder_model);

  // The local player's character died; a death of a restart (`restart`) shows no advert.
  virtual void DeathPlayer(bool restart) = 0;
  virtual void DeathBot(sc_man& man) = 0;
  virtual void ResetControllPlayer() = 0;
  // The vehicle the local player's character sits in, or null.
  virtual sc_vehicle* LocalPlayerVehicle() const = 0;
  // Passes an animation request to the first-person weapon view.
  virtual void FPSAnim(EnumFPSanim anim) = 0;
  // The shot rule, on the peer that owns the shooter: returns where the ray ends (the hit
  // point, or 100 m along the spread direction on a miss).
  virtual eng::Vector3 Shot(const eng::Vector3& position, const eng::Vector3& direction,
                            float accuracy, float damage, float force, Character* shooter,
                            bool ignore_player) = 0;
  // The water-jet hit rule: a water ray of 50 m that puts out fires, past the colliders of
  // `ignore` (the shooting vehicle); the fire station pays when the hit fire dies.
  virtual void ShotWater(const eng::Vector3& position, const eng::Vector3& direction,
                         float damage, const eng::Transform* ignore) = 0;
  // The area effects' hit rules, on the peer that created the effect: the blast's damage and
  // push, the flash's blinding, one round of the fire's burning.
  virtual void Explosion(const sc_explosion& effect) = 0;
  virtual void Flash(const sc_explosion& effect) = 0;
  virtual void Fire(const sc_explosion& effect) = 0;
  // Creates area effect `index` of `explosion` here (entry 1 serves the bomb and destroyed
  // vehicles): its blast credits `attacker` (none: nobody) with code `weapon`. Nothing for
  // index 0 or a missing entry.
  virtual void CreateExplosion(int index, const eng::Vector3& position, float radius, int damage,
                               float force, Character* attacker, int weapon) = 0;
  // Creates the projectile of `launch` here (online over the room, owned by this peer) and
  // hands it its shooter, speed, radius, damage and weapon code; the launcher pushes it.
  virtual LaunchedProjectile LaunchProjectile(const ProjectileLaunch& launch) = 0;
  // Shows a pooled tracer line from `from` to `to`; a new one is made from `tracer` when the
  // free list is empty.
  virtual void ShowTracer(const eng::TemplateRef& tracer, const eng::Vector3& from,
                          const eng::Vector3& to) = 0;

 protected:
  WorldAssets() = default;
  void OnAttach() override;

 private:
  bool sound_template_warned_ = false;
};
