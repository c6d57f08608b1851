/*
 * Shows a reusable hit effect and hides it again after kShowSeconds. Play switches the object on,
 * restarts the particles, adds the optional sound and books Stop, which switches the object off
 * until the next Play.
 */
#include "weapons/sc_bullet_impact.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"

void sc_bullet_impact::Play(const AudioClipPath& clip) {
  // Comes first because a former Stop left the object inactive.
  object().SetActive(true);
  if (eng::ParticleSystem* particles = particle_system.Get()) {
    // A reused effect starts over at its new place.
    particles->Stop(true);
    particles->Play();
  }
  if (eng::AudioSource* source = audio_source.Get(); source && !clip.empty()) {
    if (eng::AudioClip* loaded = runtime().resources().Load<eng::AudioClip>(clip)) {
      source->PlayOneShot(loaded);
    }
  }
  // An effect handed out again while still showing gets its full time.
  CancelInvoke("Stop");
  Invoke("Stop", kShowSeconds);
}

void sc_bullet_impact::Stop() {
  object().SetActive(false);
}

void sc_bullet_impact::Reflect(eng::TypeBuilder<sc_bullet_impact>& t) {
  t.Field("audio_source", &sc_bullet_impact::audio_source);
  t.Field("particle_system", &sc_bullet_impact::particle_system);
  t.Field("index", &sc_bullet_impact::index);
  // Registered because Invoke and CancelInvoke refer to it by this name.
  t.Method("Stop", &sc_bullet_impact::Stop);
}
