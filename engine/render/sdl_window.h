#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context; also the offscreen context of
// screenshots with no display (SDL's offscreen video driver).
#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class GlBackend;
class RenderServer;

struct WindowOptions {
  std::string title = "Vantrell";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
};

class SdlWindow : public Platform {
 public:
  // Null and *error when no window or GL 3.3 context can be had.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow() override;

  bool PumpEvents() override;
  void Present() override;
  bool Screenshot(const std::string& path, std::string* error) override;

  // Same as SdlEvents::AddHandler: every SDL event goes to the handler.
  void AddEventHandler(std::function<void(const SDL_Event&)> handler);
  // Connects the renderer: takes the GL backend for it and keeps its screen size current.
  void Attach(RenderServer* server);
  std::unique_ptr<GlBackend> TakeBackend();
  void SetVSync(bool on);
  void SetFullscreen(bool on);
  int drawable_width() const { return drawable_w_; }
  int drawable_height() const { return drawable_h_; }

 private:
  SdlWindow() = default;
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlBackend* gl_ = nullptr;  // owned by the render server
  std::unique_ptr<GlBackend> pending_backend_;
  RenderServer* server_ = nullptr;
  int drawable_w_ = 0;
  int drawable_h_ = 0;
};

// Writes RGBA rows (top first) as PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace eng
