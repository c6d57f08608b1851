#pragma once
// Adds the immediate-mode GUI (with the canvas UI) to a runtime. Returns null.
#include <memory>

#include "engine/app/app.h"

namespace eng {

class Runtime;

std::unique_ptr<Platform> InstallGui(Runtime& runtime, const AppOptions& options);

}  // namespace eng
