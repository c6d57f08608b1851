#include "engine/input/install.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/sdl_events.h"

namespace eng {

std::unique_ptr<Platform> InstallInput(Runtime& runtime, const AppOptions& options) {
  Screen::SetSize(options.width, options.height);
  if (runtime.GetSubsystem<InputSystem>()) return nullptr;
  InputSystem* input = runtime.AddSubsystem(std::make_unique<InputSystem>());
  // The renderer's window hands every SDL event on.
  const int handler = SdlEvents::AddHandler([input](const SDL_Event& e) { input->Feed(e); });
  input->set_on_destroy([handler] { SdlEvents::RemoveHandler(handler); });
  return nullptr;
}

}  // namespace eng
