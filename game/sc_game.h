#pragma once
// The world registry of a map scene, on the scene object named "Game": shared settings,
// catalogues, live lists, effect pools and the local player's death presentation.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"
#include "game_base/class_decal.h"
#include "game_base/class_weapon.h"
#include "game_base/hit_ground.h"
#include "game_base/item_records.h"
#include "game_base/wrapper_records.h"
#include "weapons/class_bullet_impact_list.h"
#include "weapons/sc_fps_weapon.h"

class sc_man;
class sc_vehicle;
class sc_player;
class sc_camera_new;
class sc_net_work;
class sc_language;
class sc_controll_point;
class sc_bullet_line;
class sc_path_point;
class sc_patches_new;
class sc_object_network;
class sc_weapon_network;
class sc_weapon;

class sc_game : public eng::Behaviour {
  ENG_TYPE(sc_game, eng::Behaviour)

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

  // Pools: 3D sound sources (objects made from `audio_source_sound`), tracers, hit effects.
  std::vector<eng::Ref<eng::Object>> free_sound;
  std::vector<eng::Ref<eng::Object>> all_sound;
  std::vector<eng::Ref<sc_bullet_line>> all_bl;
  std::vector<eng::Ref<sc_bullet_line>> free_bl;
  std::vector<ClassBulletImpactList> free_particle;
  std::vector<ClassBulletImpactList> all_particle;

  eng::Ref<sc_player> script_player;
  eng::Ref<sc_camera_new> script_camera;
  eng::Ref<sc_net_work> script_network;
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

  // The registry of the active scene, through the object named "Game"; null without one.
  static sc_game* Find();

  void Awake() override;
  void Start() override;
  void Update() override;

  sc_man* FindManID(int id) const;
  sc_vehicle* FindVehicleID(int id) const;
  void PlaySound(const AudioClipPath& clip, const eng::Vector3& position, float volume);
  void DeathPlayer(bool restart);
  void ResetControllPlayer();
  void SlowTimeFalse();
  void ShowInterstitial();
  void DeathBot(sc_man& man);
  void DeathPlayerFps();
  void SetControllPoint(const sc_controll_point& point);
  void AddWeaponClass();
  void SetWaterQuality();
  void SetQuality();
  void LoadQuality();
  void SetQualityShaders();

  // A holder's own copy of catalogue weapon `id`, its model mounted under the holder's
  // "create_point"; none when `id` is outside the catalogue.
  std::optional<ClassWeapon> AddWeapon(int id, sc_weapon& holder);
  // Passes an animation request to the first-person weapon view.
  void FPSAnim(sc_fps_weapon::EnumFPSanim anim);

  // Shot and hit rules; they run on the peer that owns the shooter. Shot returns where the
  // ray ends (the hit point, or 100 m along the spread direction on a miss).
  eng::Vector3 Shot(const eng::Vector3& position, const eng::Vector3& direction, float accuracy,
                    float damage, float force, sc_man* shooter, bool ignore_player);
  void HitPlayer(sc_man* attacker, sc_man* victim, const eng::Vector3& point,
                 const eng::Vector3& direction, float damage, float force, int weapon,
                 bool ignore_player);
  void HitVehicle(sc_vehicle* vehicle, float damage, sc_man* attacker);
  void HitSimple(sc_man* attacker, sc_man* victim, float damage, int weapon);
  // The kill chain on the peer that computed the fatal hit.
  void AddKill(sc_man* killer, sc_man* victim, int weapon);
  // Shows the pooled hit effect of surface `kind` and effect `impact` (a remote call to all).
  void CreateImpact(int kind, int impact, eng::Vector3 position, eng::Vector3 euler);
  // Surface kind 0..9 of a physics material name.
  static int SurfaceKind(const std::string& material_name);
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
  void UpdateTracerPool();
  bool IsMasterClient() const;
  void WarnOnce(bool& warned, const std::string& message) const;

  mutable bool effect_particles_warned_ = false;
  mutable bool water_mask_warned_ = false;
  mutable bool rank_missing_warned_ = false;
  mutable bool comander_warned_ = false;
  mutable bool sound_template_warned_ = false;
};
