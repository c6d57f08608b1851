/*
 * Answers the events of a first-person model's clips. Sound events play through the model's own
 * source, while the end of a motion and the zoom lock go on to the view in script_fps_weapon,
 * which the view sets when it shows the model. sc_fps_weapon_sander does its part on the animator
 * beside it, ending the zoomed shot.
 */
#include "weapons/sc_fps_anim.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/weapon_skin.h"

void sc_fps_anim::Start() {
  eng::ParticleSystem* shells = particle_shell.Get();
  if (!shells) return;
  // The factors multiply the stored values, so a second run would shrink the shells again: a size
  // of 0.5 becomes 0.05, then 0.005.
  shells->start_size *= kShellScale;
  shells->end_size *= kShellScale;
  shells->gravity_modifier *= kShellScale;
  shells->start_speed *= kShellScale;
}

void sc_fps_anim::PlaySound(const AudioClipPath& clip) {
  eng::AudioSource* source = audio_source.Get();
  // A model may lack a source or a clip for an event; that event is then silent.
  if (!source || clip.empty()) return;
  if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
    source->PlayOneShot(loaded);
  }
}

void sc_fps_anim::AnimDefault() {
  // The view resets the `anim` number on its current animator, which ends the motion.
  if (sc_fps_weapon* view = script_fps_weapon.Get()) view->AnimDefault();
}

void sc_fps_anim::ZoomLock() {
  if (sc_fps_weapon* view = script_fps_weapon.Get()) view->zoom_lock = true;
}

void sc_fps_anim::ZoomUnLock() {
  if (sc_fps_weapon* view = script_fps_weapon.Get()) view->zoom_lock = false;
}

void sc_fps_anim::Reflect(eng::TypeBuilder<sc_fps_anim>& t) {
  t.Field("audio_source", &sc_fps_anim::audio_source);
  t.Field("sound_clipin", &sc_fps_anim::sound_clipin);
  t.Field("sound_clipout", &sc_fps_anim::sound_clipout);
  t.Field("sound_clipforce", &sc_fps_anim::sound_clipforce);
  t.Field("sound_boltin", &sc_fps_anim::sound_boltin);
  t.Field("sound_boltout", &sc_fps_anim::sound_boltout);
  t.Field("sound_draw", &sc_fps_anim::sound_draw);
  t.Field("weapon", &sc_fps_anim::weapon);
  t.Field("particle_shell", &sc_fps_anim::particle_shell);
  t.Field("hand_mesh", &sc_fps_anim::hand_mesh);
  t.Field("arm_mesh", &sc_fps_anim::arm_mesh);
  t.Field("script_fps_weapon", &sc_fps_anim::script_fps_weapon);
  t.Field("script_weapon_skin", &sc_fps_anim::script_weapon_skin);
  t.Field("shot_point", &sc_fps_anim::shot_point);
  t.Field("hand_texture", &sc_fps_anim::hand_texture);
  t.Field("zoom_position", &sc_fps_anim::zoom_position);
  t.Field("muzzle_flash_offset", &sc_fps_anim::muzzle_flash_offset);
  // Clip events reach these methods by name, so a renamed method must keep its old name here.
  t.Method("ClipIn", &sc_fps_anim::ClipIn);
  t.Method("ClipOut", &sc_fps_anim::ClipOut);
  t.Method("ClipForce", &sc_fps_anim::ClipForce);
  t.Method("BoltIn", &sc_fps_anim::BoltIn);
  t.Method("BoltOut", &sc_fps_anim::BoltOut);
  t.Method("Draw", &sc_fps_anim::Draw);
  t.Method("AnimDefault", &sc_fps_anim::AnimDefault);
  t.Method("ZoomLock", &sc_fps_anim::ZoomLock);
  t.Method("ZoomUnLock", &sc_fps_anim::ZoomUnLock);
}

void sc_fps_weapon_sander::ShotFalse() {
  // Clears the flag that sc_fps_weapon::Anim raises for a shot fired while zoomed.
  if (eng::Animator* animator = GetComponent<eng::Animator>()) animator->SetBool("shot", false);
}

void sc_fps_weapon_sander::Reflect(eng::TypeBuilder<sc_fps_weapon_sander>& t) {
  t.Method("ShotFalse", &sc_fps_weapon_sander::ShotFalse);
}
