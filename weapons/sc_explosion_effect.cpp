/*
 * Plays the show of an explosion in two independent parts. sc_explosion_effect waits kStartDelay,
 * then turns its particles on and plays one random clip; sc_impact_scale swells its object frame
 * by frame until it switches it off.
 */
#include "weapons/sc_explosion_effect.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game_base/world_assets.h"

void sc_explosion_effect::Start() {
  Invoke("StartEffect", kStartDelay);
}

void sc_explosion_effect::StartEffect() {
  eng::Transform* shown = particles.Get();
  const eng::Renderer* view = render.Get();
  // Out of view only the particles are dropped; the sound below still plays.
  if (shown && (!view || view->is_visible())) shown->object().SetActive(true);
  PlaySound();
}

// On the effect's own source; without one, from the registry's pooled 3D sources.
void sc_explosion_effect::PlaySound() {
  if (sound_expl.empty()) return;
  // With three clips pick is 0, 1 or 2, which needs Range to leave out its upper bound.
  const int pick = runtime().random().Range(0, static_cast<int>(sound_expl.size()));
  const AudioClipPath& clip = sound_expl[static_cast<size_t>(pick)];
  if (eng::AudioSource* source = audio_source.Get()) {
    if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
      source->PlayOneShot(loaded, 1);
    }
  } else if (WorldAssets* game = WorldAssets::Of(*this)) {
    game->PlaySound(clip, transform().position(), 1);
  }
}

void sc_explosion_effect::Reflect(eng::TypeBuilder<sc_explosion_effect>& t) {
  t.Field("particles", &sc_explosion_effect::particles);
  t.Field("render", &sc_explosion_effect::render);
  t.Field("audio_source", &sc_explosion_effect::audio_source);
  t.Field("sound_expl", &sc_explosion_effect::sound_expl);
  t.Method("StartEffect", &sc_explosion_effect::StartEffect);
}

void sc_impact_scale::Update() {
  const float grow = kGrowth * runtime().time().delta_time();
  eng::Transform& t = transform();
  // Growth follows elapsed time, not frames: at 40 a second, a scale of 1 passes 5 after about 0.1
  // s.
  t.set_local_scale(t.local_scale() + eng::Vector3(grow, grow, grow));
  // Only x is tested, as all three axes grow by the same amount.
  if (t.local_scale().x > kMaxScale) object().SetActive(false);
}

void sc_impact_scale::Reflect(eng::TypeBuilder<sc_impact_scale>& t) {}
