#pragma once
// The animation library's component types and its service installer.
#include <memory>

#include "engine/app/app.h"

namespace eng {

void RegisterAnimTypes();
// Adds the animation service (no window).
std::unique_ptr<Platform> InstallAnimation(Runtime& runtime, const AppOptions& options);

}  // namespace eng
