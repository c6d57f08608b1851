/*
 * Passes the global volume and pause on to the current runtime's audio service, and registers each
 * listener with its own runtime's service while it is enabled. Without a service the setters do
 * nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {

// Looked up on each call rather than cached, so a change of runtime takes effect at once.
AudioSystem* CurrentAudio() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->GetSubsystem<AudioSystem>() : nullptr;
}

}  // namespace

float AudioListener::volume() {
  AudioSystem* sys = CurrentAudio();
  return sys ? sys->volume() : 1;
}

void AudioListener::set_volume(float volume) {
  if (AudioSystem* sys = CurrentAudio()) sys->set_volume(volume);
}

bool AudioListener::pause() {
  AudioSystem* sys = CurrentAudio();
  return sys && sys->paused();
}

void AudioListener::set_pause(bool paused) {
  if (AudioSystem* sys = CurrentAudio()) sys->set_paused(paused);
}

void AudioListener::OnEnable() {
  if (auto* sys = runtime().GetSubsystem<AudioSystem>()) sys->AddListener(this);
}

void AudioListener::OnDisable() {
  if (auto* sys = runtime().GetSubsystem<AudioSystem>()) sys->RemoveListener(this);
}

}  // namespace eng
