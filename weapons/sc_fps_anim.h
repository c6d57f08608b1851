#pragma once
// A first-person weapon model: its sub-models, muzzle, shells, hands and zoom pose, and the
// receiver of its clips' events (sounds, the end of a motion, the zoom lock). The first-person
// view shows one model at a time. sc_fps_weapon_sander ends the view's zoomed shot.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game_base/asset_paths.h"

namespace eng {
class AudioSource;
class Animator;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace eng
class sc_fps_weapon;
class WeaponSkin;

class sc_fps_anim : public eng::Behaviour {
  ENG_TYPE(sc_fps_anim, eng::Behaviour)

 public:
  // Shells fly this much slower and smaller than authored, at the model's scale.
  static constexpr float kShellScale = 0.1f;

  eng::Ref<eng::AudioSource> audio_source;
  AudioClipPath sound_clipin;
  AudioClipPath sound_clipout;
  AudioClipPath sound_clipforce;
  AudioClipPath sound_boltin;
  AudioClipPath sound_boltout;
  AudioClipPath sound_draw;
  // Sub-models; only the view's weapon_index_type is active.
  std::vector<eng::Ref<eng::Transform>> weapon;
  eng::Ref<eng::ParticleSystem> particle_shell;
  eng::Ref<eng::Renderer> hand_mesh;
  eng::Ref<eng::Renderer> arm_mesh;
  eng::Ref<sc_fps_weapon> script_fps_weapon;
  eng::Ref<WeaponSkin> script_weapon_skin;
  eng::Ref<eng::Transform> shot_point;
  int hand_texture = 0;
  // Local position of the view's weapon_ob in the zoom pose.
  eng::Vector3 zoom_position;
  // Extra local height of the muzzle flash while zoomed.
  float muzzle_flash_offset = -0.15f;

  void Start() override;

  // Clip events.
  void ClipIn() { PlaySound(sound_clipin); }
  void ClipOut() { PlaySound(sound_clipout); }
  void ClipForce() { PlaySound(sound_clipforce); }
  void BoltIn() { PlaySound(sound_boltin); }
  void BoltOut() { PlaySound(sound_boltout); }
  void Draw() { PlaySound(sound_draw); }
  void AnimDefault();
  void ZoomLock();
  void ZoomUnLock();

  static void Reflect(eng::TypeBuilder<sc_fps_anim>& t);

 private:
  void PlaySound(const AudioClipPath& clip);
};

// On the view's animator: its zoomed-shot clip ends the shot with ShotFalse.
class sc_fps_weapon_sander : public eng::Behaviour {
  ENG_TYPE(sc_fps_weapon_sander, eng::Behaviour)

 public:
  void ShotFalse();

  static void Reflect(eng::TypeBuilder<sc_fps_weapon_sander>& t);
};
