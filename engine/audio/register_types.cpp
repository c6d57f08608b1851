/*
 * Registers the audio components and adds an AudioSystem that owns the chosen backend to the
 * runtime.
 */
#include "engine/audio/register_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/runtime.h"

namespace eng {

void RegisterAudioTypes() {
  Register<AudioSource>();
  Register<AudioListener>();
}

std::unique_ptr<Platform> InstallAudio(Runtime& runtime, const AppOptions& options) {
  std::unique_ptr<AudioBackend> backend;
  if (!options.headless) backend = OpenALBackend::Open(OpenALBackend::Mode::kDevice);
  // Covers both the headless case and a failed Open, so AudioSystem never gets a null backend and
  // can use it unchecked.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  runtime.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
  return nullptr;
}

}  // namespace eng
