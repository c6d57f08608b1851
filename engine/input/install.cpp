#include "engine/input/install.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace eng {

std::unique_ptr<Platform> InstallInput(Runtime& runtime, const AppOptions& options) {
  Screen::SetSize(options.width, options.height);
  if (!runtime.GetSubsystem<InputSystem>()) runtime.AddSubsystem(std::make_unique<InputSystem>());
  return nullptr;
}

}  // namespace eng
