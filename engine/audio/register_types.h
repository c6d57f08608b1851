#pragma once
// The audio library's component types and its service installer.
#include <memory>

#include "engine/app/app.h"

namespace eng {

void RegisterAudioTypes();
// The OpenAL device unless headless or no device opens; else the null backend. No window.
std::unique_ptr<Platform> InstallAudio(Runtime& runtime, const AppOptions& options);

}  // namespace eng
