#pragma once
// OpenGL 3.3 core backend (through libepoxy). Needs a current context; draws every frame into
// an offscreen colour target that Present copies to the window and ReadPixels reads back.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/render_backend.h"

namespace eng {

class GlBackend : public RenderBackend {
 public:
  // Null and *error when the context lacks GL 3.3 or a program does not compile.
  static std::unique_ptr<GlBackend> Create(std::string* error);
  ~GlBackend() override;

  bool uses_gpu() const override { return true; }
  void BeginFrame(int screen_width, int screen_height) override;
  void DrawShadowMap(const ShadowPass& pass) override;
  void DrawPass(const CameraPass& pass) override;
  void DrawCanvas(const Canvas2D& canvas, int screen_width, int screen_height) override;
  void EndFrame() override;
  bool ReadPixels(int* width, int* height, std::vector<uint8_t>* rgba, std::string* error) override;
  // Copies the frame to the default framebuffer of `width` x `height` pixels.
  void BlitToWindow(int width, int height);

  struct State;

 private:
  GlBackend();
  std::unique_ptr<State> s_;
};

}  // namespace eng
