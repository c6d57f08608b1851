/*
 * Wires the GUI into a runtime: loaders for textures and skins first, then the GUI system with its
 * canvas and world text, and last a backend if a renderer is present. The presence of GuiSystem
 * marks the work as done, so a repeated call only updates the screen size.
 */
#include "engine/gui/install.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/render_bridge.h"
#include "engine/gui/world_text.h"
#include "engine/input/screen.h"
#include "engine/render/render_server.h"

namespace eng {

std::unique_ptr<Platform> InstallGui(Runtime& runtime, const AppOptions& options) {
  Screen::SetSize(options.width, options.height);
  if (runtime.GetSubsystem<GuiSystem>()) return nullptr;
  // Both loaders keep a reference to the runtime, so it must outlive them.
  runtime.resources().RegisterLoader<GuiTexture>([&runtime](const std::string& path) {
    std::string error;
    auto texture = GuiTexture::LoadFile(runtime.resources().Resolve(path), &error);
    if (!texture) Log::Warn("gui: ", error);
    return texture;
  });
  runtime.resources().RegisterLoader<GUISkin>([&runtime](const std::string& path) {
    std::ifstream in(runtime.resources().Resolve(path));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto skin = in ? GUISkin::Parse(text.str(), &runtime.resources(), &error) : nullptr;
    // The stream state separates the two failures: the parser's message is added only if the file
    // could be read.
    if (!skin) Log::Warn("gui: no skin ", path, in ? ": " + error : "");
    if (skin) skin->name = path;
    return skin;
  });
  auto* gui = runtime.AddSubsystem(std::make_unique<GuiSystem>());
  CanvasSystem::Install(*gui);
  InstallWorldTextShaper();
  // Install the renderer first: the GUI then draws through its 2D canvas.
  if (auto* render = runtime.GetSubsystem<RenderServer>()) {
    gui->SetBackend(std::make_unique<RendererGuiBackend>(*render));
  }
  return nullptr;
}

}  // namespace eng
