#pragma once
// Adds the render service. With a window (or an offscreen GL context for --screenshot with no
// display) it returns the SdlWindow; headless it returns a platform whose screenshots fail.
#include <memory>

#include "engine/app/app.h"

namespace eng {

class Runtime;

std::unique_ptr<Platform> InstallRenderer(Runtime& runtime, const AppOptions& options);

}  // namespace eng
