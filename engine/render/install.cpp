/*
 * Chooses between a window with a GL backend and a platform that draws nothing, and registers a
 * RenderServer with the runtime either way. A window that fails to open is logged and falls back
 * to the second choice, so the caller still gets a platform.
 */
#include "engine/render/install.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_server.h"
#include "engine/render/sdl_window.h"

namespace eng {
namespace {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::string why) : why_(std::move(why)) {}
  bool PumpEvents() override { return true; }
  void Present() override {}
  // The stored reason completes the message, for example "cannot write a.png: the headless
  // renderer draws nothing".
  bool Screenshot(const std::string& path, std::string* error) override {
    *error = "cannot write " + path + ": " + why_;
    return false;
  }

 private:
  std::string why_;
};

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wl && *wl);
}

std::unique_ptr<Platform> Headless(Runtime& runtime, const AppOptions& options, std::string why) {
  // Nothing is drawn or read back: the server only culls for visibility and LOD levels.
  auto* server = runtime.AddSubsystem(
      std::make_unique<RenderServer>(std::make_unique<NullBackend>(/*batches=*/false)));
  server->SetScreenSize(options.width, options.height);
  return std::make_unique<HeadlessPlatform>(std::move(why));
}

}  // namespace

std::unique_ptr<Platform> InstallRenderer(Runtime& runtime, const AppOptions& options) {
  const bool want_gl = !options.headless || !options.screenshot.empty();
  if (!want_gl) return Headless(runtime, options, "the headless renderer draws nothing");
  const bool offscreen = options.headless || !HasDisplay();
  // Must precede SdlWindow::Open, because SDL reads the variable when its video starts. A driver
  // already chosen in the environment is kept.
  if (offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen && !offscreen;
  wo.vsync = options.vsync && !offscreen;
  wo.hidden = offscreen;
  std::string error;
  auto window = SdlWindow::Open(wo, &error);
  if (!window) {
    Log::Warn("renderer: ", error, "; drawing nothing");
    return Headless(runtime, options, error);
  }
  // The server takes ownership of the backend, so this comes after the window has opened.
  auto* server = runtime.AddSubsystem(std::make_unique<RenderServer>(window->TakeBackend()));
  window->Attach(server);
  if (offscreen) server->SetScreenSize(options.width, options.height);
  return window;
}

}  // namespace eng
