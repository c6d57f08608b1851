#pragma once
// Adds the input service to a runtime. Returns null: the window comes from the renderer, which
// hands its SDL events to InputSystem::Feed.
#include <memory>

#include "engine/app/app.h"

namespace eng {

class Runtime;

std::unique_ptr<Platform> InstallInput(Runtime& runtime, const AppOptions& options);

}  // namespace eng
