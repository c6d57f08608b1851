#pragma once
// A sound emitter on an object: one clip at a time plus overlapping one-shots, 2D or 3D.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"

namespace eng {

class AudioSource final : public Behaviour {
  ENG_TYPE(AudioSource, Behaviour)

 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;  // 0..3
  bool loop = false;
  bool mute = false;
  bool play_on_awake = true;
  bool ignore_listener_pause = false;
  float spatial_blend = 0;  // 0 flat 2D, 1 fully 3D
  float min_distance = 1;
  float max_distance = 500;
  AudioRolloffMode rolloff_mode = AudioRolloffMode::kLogarithmic;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // True while the clip or a one-shot plays, also while the listener is paused; false once
  // paused here, stopped or played out.
  bool is_playing() const;
  // Play position of the clip in seconds.
  float time() const;
  void set_time(float seconds);

  void PlayOneShot(AudioClip* one_shot, float volume_scale = 1);
  // A temporary 3D source at `position` that removes itself when the clip ends.
  static void PlayClipAtPoint(AudioClip* one_shot, const Vector3& position, float volume = 1);

  // Volume with distance attenuation for a listener at `listener`, before the global volume.
  float GainFor(const Vector3& listener) const;
  // The backend voice of the clip (0 before the first Play).
  AudioVoiceId voice() const { return voice_; }

  static void Reflect(TypeBuilder<AudioSource>& t);

  // Called by the audio service, which hands itself in.
  void SyncVoices(AudioSystem& sys, const Vector3& listener);
  void ApplyListenerPause(AudioSystem& sys, bool paused);
  void ReleaseFinishedOneShots(AudioSystem& sys);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { kStopped, kPlaying, kPaused };
  struct OneShot {
    AudioVoiceId voice = 0;
    float volume_scale = 1;
    std::shared_ptr<const ClipData> data;
  };
  AudioSystem* system() const;
  VoiceParams ParamsFor(const Vector3& listener, float volume_scale) const;
  bool StartVoice(AudioSystem& sys, AudioVoiceId voice, const std::shared_ptr<const ClipData>& data,
                  float offset, float volume_scale);
  bool VoiceAlive(AudioVoiceId voice) const;

  State state_ = State::kStopped;
  AudioVoiceId voice_ = 0;
  std::shared_ptr<const ClipData> playing_;
  std::vector<OneShot> one_shots_;
  float start_time_ = 0;
};

}  // namespace eng
