#pragma once
// Ambient sound that follows the ground under the camera: every 5 s a ray straight down picks
// the ground kind (0 untagged, 1 "sound_1", 2 "sound_2") and so the loop; a change fades the
// old loop out below 0.1 and the new one in. While a loop plays, an occasional effect of that
// kind plays on the second source.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game_base/asset_paths.h"
#include "game_base/wrapper_records.h"

namespace eng {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace eng

class sc_sound_mesh : public eng::Behaviour {
  ENG_TYPE(sc_sound_mesh, eng::Behaviour)

 public:
  static constexpr float kProbeSeconds = 5;
  static constexpr float kRayLength = 1000;
  static constexpr float kFadePerSecond = 0.2f;
  static constexpr float kSwapVolume = 0.1f;

  eng::Ref<eng::Transform> camera_transform;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> audio_source_effect;
  // The ambient loop of ground kinds 0, 1, 2.
  std::vector<AudioClipPath> sound;
  // The effect clips of ground kinds 0, 1, 2.
  std::vector<ClassAudioClip> sound_effect;
  int sound_mask = -1;
  float max_volume = 0.5f;
  AudioClipPath current_sound;
  int sound_index = 0;
  float effect_timer = 0;
  float effect_timer_max = 0;

  void Start() override;
  void Update() override;

  // Picks the ground kind under the camera and its loop; runs every 5 s.
  void PlaySound();
  // The ground kind of the object a ray hit: 1 "sound_1", 2 "sound_2", else 0.
  static int GroundKind(const eng::Object* ground);

  static void Reflect(eng::TypeBuilder<sc_sound_mesh>& t);

 private:
  eng::Vector3 CameraPosition() const;
  eng::AudioClip* Clip(const AudioClipPath& path);
  void KeepPlaying(eng::AudioSource& source);
  void Fade(eng::AudioSource& source, float dt);
  void StepEffects(const eng::AudioSource& ambient, float dt);
  void PlayEffect();

  // Its own draws: ambient sound must not shift the game's random sequence, which seeded
  // plays and replays repeat.
  eng::Random random_{0x5eed50u};
};
