#pragma once
// The visual and sound of an explosion, shown on every peer: shortly after creation its
// particle object comes on (when its renderer is in view, or when it names none) and one of its
// clips plays. Whoever creates it also destroys it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/asset_paths.h"

namespace eng {
class AudioSource;
class Renderer;
class Transform;
}  // namespace eng

class sc_explosion_effect : public eng::Behaviour {
  ENG_TYPE(sc_explosion_effect, eng::Behaviour)

 public:
  static constexpr float kStartDelay = 0.1f;

  eng::Ref<eng::Transform> particles;
  eng::Ref<eng::Renderer> render;
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<AudioClipPath> sound_expl;

  void Start() override;
  void StartEffect();

  static void Reflect(eng::TypeBuilder<sc_explosion_effect>& t);

 private:
  void PlaySound();
};

// Grows its object quickly and puts it away once it is five times its size: a shock wave.
class sc_impact_scale : public eng::Behaviour {
  ENG_TYPE(sc_impact_scale, eng::Behaviour)

 public:
  static constexpr float kGrowth = 40;
  static constexpr float kMaxScale = 5;

  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_impact_scale>& t);
};
