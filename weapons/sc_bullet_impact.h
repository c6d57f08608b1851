#pragma once
// A pooled hit effect: particles and a sound, shown for a few seconds and then put away.
// `index` is the number of the pool that holds it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/asset_paths.h"

namespace eng {
class AudioSource;
class ParticleSystem;
}  // namespace eng

class sc_bullet_impact : public eng::Behaviour {
  ENG_TYPE(sc_bullet_impact, eng::Behaviour)

 public:
  static constexpr float kShowSeconds = 3;

  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::ParticleSystem> particle_system;
  int index = 0;

  // Shows the effect at its current place and plays `clip` (none when empty).
  void Play(const AudioClipPath& clip);
  void Stop();

  static void Reflect(eng::TypeBuilder<sc_bullet_impact>& t);
};
