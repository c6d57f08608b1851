#pragma once
// What the server hands a backend each frame: resolved draw batches per camera pass. One
// batch is one draw call. The GL backend draws them; the null backend only keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"

namespace eng {

class Canvas2D;

struct ResolvedMaterial {
  ShaderInfo info;
  Color color = Color::White();
  const Texture2D* texture = nullptr;  // null: white
  Vector4 texture_st{1, 1, 0, 0};      // scale xy, offset zw
  float cutoff = 0.5f;
  float shininess = 0.4f;
  Color emission = Color::Black();
};

struct Batch {
  const Mesh* mesh = nullptr;  // null: a range of the pass's dynamic geometry
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  std::vector<Matrix4> instances;  // one draw of every instance
  ResolvedMaterial material;
  const WaterParams* water = nullptr;
  bool receive_shadows = true;
};

struct PassLight {
  LightType type = LightType::kPoint;
  Vector3 position;
  Vector3 direction{0, 0, 1};    // where the light points
  Color color = Color::White();  // times intensity
  float range = 10;
  float cos_half_angle = 0.9f;
};

struct CameraPass {
  const RenderTexture* target = nullptr;  // null: the screen
  int target_width = 1;
  int target_height = 1;
  Rect viewport;  // pixels, origin bottom-left
  CameraClearFlags clear = CameraClearFlags::kSkybox;
  Color background;
  Matrix4 view;
  Matrix4 projection;
  Vector3 eye;
  bool mirrored = false;  // reflection passes flip the winding
  bool use_clip_plane = false;
  Vector4 clip_plane;  // world plane; keeps dot(plane, p) >= 0
  Environment environment;
  PassLight main_light;  // directional
  bool has_main_light = false;
  std::vector<PassLight> lights;  // point and spot, at most kMaxLights
  bool shadows = false;
  Matrix4 shadow_matrix;  // world -> shadow map [0, 1]^3
  float shadow_strength = 0.8f;
  bool grab_before_transparent = false;
  float time = 0;
  std::vector<Batch> batches;  // in draw order
  const FrameBuilder* geometry = nullptr;

  static constexpr int kMaxLights = 4;
};

struct ShadowPass {
  Matrix4 light_view_projection;
  int size = 2048;
  std::vector<Batch> batches;
  const FrameBuilder* geometry = nullptr;
};

// Batches of this queue and later (the transparent ones) draw over the sky.
constexpr int kSkyQueue = 2500;

// Whether a pass draws the sky behind its opaque batches (one more draw call).
inline bool DrawsSky(const CameraPass& pass) {
  return pass.clear == CameraClearFlags::kSkybox && pass.environment.sky.enabled;
}

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool uses_gpu() const = 0;
  // False: the backend takes no batches or shadow maps, and the server only culls (visibility,
  // LOD levels and the pass and visible counts stay; draw and triangle counts read 0).
  virtual bool wants_batches() const { return true; }
  virtual void BeginFrame(int screen_width, int screen_height) = 0;
  virtual void DrawShadowMap(const ShadowPass& pass) = 0;
  virtual void DrawPass(const CameraPass& pass) = 0;
  virtual void DrawCanvas(const Canvas2D& canvas, int screen_width, int screen_height) = 0;
  virtual void EndFrame() = 0;
  // The last frame as RGBA rows, top row first.
  virtual bool ReadPixels(int* width, int* height, std::vector<uint8_t>* rgba,
                          std::string* error) = 0;
};

// Keeps nothing on a GPU; the server's state and counters are the same as with GL. Built with
// `batches` false it takes nothing at all (the headless game, where nothing is looked at).
class NullBackend : public RenderBackend {
 public:
  explicit NullBackend(bool batches = true) : batches_(batches) {}
  bool uses_gpu() const override { return false; }
  bool wants_batches() const override { return batches_; }
  void BeginFrame(int, int) override { ++frames_; }
  void DrawShadowMap(const ShadowPass&) override { ++shadow_maps_; }
  void DrawPass(const CameraPass& pass) override { ++passes_; }
  void DrawCanvas(const Canvas2D&, int, int) override {}
  void EndFrame() override {}
  bool ReadPixels(int*, int*, std::vector<uint8_t>*, std::string* error) override {
    *error = "screenshots need the GL renderer (the headless renderer draws nothing)";
    return false;
  }
  int frames() const { return frames_; }
  int passes() const { return passes_; }
  int shadow_maps() const { return shadow_maps_; }

 private:
  bool batches_;
  int frames_ = 0;
  int passes_ = 0;
  int shadow_maps_ = 0;
};

}  // namespace eng
