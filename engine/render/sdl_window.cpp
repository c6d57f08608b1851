/*
 * Opens the SDL window with its OpenGL 3.3 core context, feeds SDL events to the application,
 * shows finished frames and saves them as PNG. Open leaves the new GL backend in pending_backend_
 * until TakeBackend hands over ownership; gl_ stays behind as a plain pointer for Present and
 * Screenshot, so the backend must outlive those calls. Size changes travel from PumpEvents through
 * UpdateSize to the server given to Attach.
 */
#include "engine/render/sdl_window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <vector>

#include "engine/app/sdl_events.h"
#include "engine/core/log.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_server.h"

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  // The cast comes first so that the whole product is worked out in size_t, not int. A 2 x 2
  // picture must bring exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    *error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  // From here on an early return runs the destructor, which frees whatever exists so far and
  // balances SDL_InitSubSystem.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!w->window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
  w->SetVSync(o.vsync);
  w->pending_backend_ = GlBackend::Create(error);
  if (!w->pending_backend_) return nullptr;
  w->gl_ = w->pending_backend_.get();
  w->UpdateSize();
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlBackend> SdlWindow::TakeBackend() {
  return std::move(pending_backend_);
}

void SdlWindow::Attach(RenderServer* server) {
  server_ = server;
  // Gives the server its size at once; otherwise it would learn it only at the next resize.
  UpdateSize();
}

void SdlWindow::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  SdlEvents::AddHandler(std::move(handler));
}

void SdlWindow::SetVSync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Info("vsync unavailable");
}

void SdlWindow::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

void SdlWindow::UpdateSize() {
  // The size is in pixels, not window units: with ALLOW_HIGHDPI a 1280 wide window on a 2x display
  // can report 2560.
  SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
  if (server_) server_->SetScreenSize(drawable_w_, drawable_h_);
}

bool SdlWindow::PumpEvents() {
  SDL_Event e;
  bool open = true;
  // A quit event does not end the loop, so events queued behind it still reach the handlers.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      // The size is updated before the event is dispatched, so handlers already see the new
      // drawable size.
      UpdateSize();
    }
    SdlEvents::Dispatch(e);
  }
  return open;
}

void SdlWindow::Present() {
  if (gl_) gl_->BlitToWindow(drawable_w_, drawable_h_);
  SDL_GL_SwapWindow(window_);
}

bool SdlWindow::Screenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!gl_ || !gl_->ReadPixels(&w, &h, &rgba, error)) return false;
  return WritePng(path, w, h, rgba, error);
}

}  // namespace eng
