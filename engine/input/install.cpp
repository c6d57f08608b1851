#include "engine/input/install.h"

#include "engine/app/sdl_events.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"

namespace eng {
namespace {

// Scripted input plays beside the window's: a bad script stops the program before it starts.
void PlayScript(Runtime& runtime, InputSystem& input, const std::string& path) {
  auto script = std::make_unique<InputScript>();
  std::string error;
  if (!script->LoadFile(path, &error)) {
    Log::Error("--input-script: ", error);
    runtime.Quit();
    return;
  }
  script->set_scene_name([&runtime] { return runtime.active_scene().name(); });
  input.SetSource(std::move(script));
}

}  // namespace

std::unique_ptr<Platform> InstallInput(Runtime& runtime, const AppOptions& options) {
  Screen::SetSize(options.width, options.height);
  if (runtime.GetSubsystem<InputSystem>()) return nullptr;
  InputSystem* input = runtime.AddSubsystem(std::make_unique<InputSystem>());
  // The renderer's window hands every SDL event on.
  const int handler = SdlEvents::AddHandler([input](const SDL_Event& e) { input->Feed(e); });
  input->set_on_destroy([handler] { SdlEvents::RemoveHandler(handler); });
  if (!options.input_script.empty()) PlayScript(runtime, *input, options.input_script);
  return nullptr;
}

}  // namespace eng
