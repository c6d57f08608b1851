#pragma once
// The navigation library's component types and its service installer.
#include <memory>

#include "engine/app/app.h"

namespace eng {

void RegisterNavTypes();
// Adds the navigation service with no mesh; a scene sets one (no window).
std::unique_ptr<Platform> InstallNavigation(Runtime& runtime, const AppOptions& options);

}  // namespace eng
