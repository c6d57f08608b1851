/*
 * PlaySound and Update work at different rates and meet in `sound_index` and `current_sound`: the
 * probe writes them, the frame reads them. Each frame first keeps the loop running, then fades it
 * towards the wanted clip, and last counts time towards the next effect. Without an ambient source
 * the probes go on, but nothing plays.
 */
#include "game/sc_sound_mesh.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

void sc_sound_mesh::Start() {
  // The first probe comes only after 5 s; until then the index and loop path keep the values they
  // started with.
  Invoke("PlaySound", kProbeSeconds);
  effect_timer_max = random_.Range(3.0f, 10.0f);
}

void sc_sound_mesh::PlaySound() {
  // Each run books the next one, and does so first, so the chain goes on whatever the ray finds.
  Invoke("PlaySound", kProbeSeconds);
  eng::RaycastHit hit;
  const bool found = eng::Physics::Raycast(CameraPosition(), eng::Vector3::Down(), &hit, kRayLength,
                                           static_cast<uint32_t>(sound_mask));
  sound_index = GroundKind(found ? hit.object : nullptr);
  const auto kind = static_cast<size_t>(sound_index);
  // A kind without an entry gives an empty path; Clip turns that into null, and Fade then ends in
  // silence.
  current_sound = kind < sound.size() ? sound[kind] : AudioClipPath();
}

int sc_sound_mesh::GroundKind(const eng::Object* ground) {
  if (!ground) return 0;
  if (ground->CompareTag("sound_1")) return 1;
  if (ground->CompareTag("sound_2")) return 2;
  return 0;
}

eng::Vector3 sc_sound_mesh::CameraPosition() const {
  // An assigned transform wins over the main camera, and this object's own position is the last
  // resort.
  if (const eng::Transform* t = camera_transform.Get()) return t->position();
  if (const eng::Camera* camera = eng::Camera::main()) return camera->transform().position();
  return transform().position();
}

eng::AudioClip* sc_sound_mesh::Clip(const AudioClipPath& path) {
  return path.empty() ? nullptr : runtime().resources().Load<eng::AudioClip>(path);
}

void sc_sound_mesh::Update() {
  eng::AudioSource* ambient = audio_source.Get();
  if (!ambient) return;
  const float dt = runtime().time().delta_time();
  KeepPlaying(*ambient);
  Fade(*ambient, dt);
  StepEffects(*ambient, dt);
}

void sc_sound_mesh::KeepPlaying(eng::AudioSource& source) {
  if (!source.clip) {
    if (source.is_playing()) source.Stop();
  } else if (!source.is_playing()) {
    source.Play();
  }
}

// The old loop fades out; once quiet enough the new one takes its place and fades in.
void sc_sound_mesh::Fade(eng::AudioSource& source, float dt) {
  eng::AudioClip* wanted = Clip(current_sound);
  if (source.clip != wanted) {
    // From the default 0.5 at 0.2 per second, the old loop needs about 2 s to sink below 0.1.
    source.volume = std::max(0.0f, source.volume - kFadePerSecond * dt);
    if (source.volume >= kSwapVolume) return;
    source.Stop();
    // The volume is not reset, so the new loop starts just under 0.1. It begins on the next frame,
    // when KeepPlaying finds a clip that is not playing.
    source.clip = wanted;
    eng::Log::Info("sc_sound_mesh: ground kind ", sound_index, ", loop \"", current_sound, "\"");
    return;
  }
  source.volume = std::min(max_volume, source.volume + kFadePerSecond * dt);
}

void sc_sound_mesh::StepEffects(const eng::AudioSource& ambient, float dt) {
  const auto kind = static_cast<size_t>(sound_index);
  // PlayEffect indexes with this kind and picks from its clips without checking, so both tests
  // must stay ahead of it. While they fail the timer pauses and keeps its count.
  if (!ambient.is_playing() || kind >= sound_effect.size() || sound_effect[kind].clip.empty()) {
    return;
  }
  effect_timer += dt;
  if (effect_timer <= effect_timer_max) return;
  PlayEffect();
  // The wait starts over even if PlayEffect found its source busy, so a missed effect is not made
  // up for. Later waits are 10 to 20 s, against 3 to 10 s for the first.
  effect_timer = 0;
  effect_timer_max = random_.Range(10.0f, 20.0f);
}

void sc_sound_mesh::PlayEffect() {
  eng::AudioSource* effects = audio_source_effect.Get();
  if (!effects || effects->is_playing()) return;
  const std::vector<AudioClipPath>& clips = sound_effect[static_cast<size_t>(sound_index)].clip;
  // The upper bound is exclusive: three clips give a pick of 0, 1 or 2.
  const int pick = random_.Range(0, static_cast<int>(clips.size()));
  eng::AudioClip* clip = Clip(clips[static_cast<size_t>(pick)]);
  if (!clip) return;
  effects->clip = clip;
  effects->Play();
}

void sc_sound_mesh::Reflect(eng::TypeBuilder<sc_sound_mesh>& t) {
  t.Field("camera_transform", &sc_sound_mesh::camera_transform);
  t.Field("audio_source", &sc_sound_mesh::audio_source);
  t.Field("audio_source_effect", &sc_sound_mesh::audio_source_effect);
  t.Field("sound", &sc_sound_mesh::sound);
  t.Field("sound_effect", &sc_sound_mesh::sound_effect);
  t.Field("sound_mask", &sc_sound_mesh::sound_mask);
  t.Field("max_volume", &sc_sound_mesh::max_volume);
  t.Field("current_sound", &sc_sound_mesh::current_sound);
  t.Field("sound_index", &sc_sound_mesh::sound_index);
  t.Field("effect_timer", &sc_sound_mesh::effect_timer);
  t.Field("effect_timer_max", &sc_sound_mesh::effect_timer_max);
  t.Method("PlaySound", &sc_sound_mesh::PlaySound);
}
