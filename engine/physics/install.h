#pragma once
// Adds the physics service to a runtime. Opens no window: returns null.
#include <memory>

#include "engine/app/app.h"

namespace eng {
std::unique_ptr<Platform> InstallPhysics(Runtime& runtime, const AppOptions& options);
}  // namespace eng
