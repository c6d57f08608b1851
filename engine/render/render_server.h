#pragma once
// The render service: keeps the cameras, renderers, lights and LOD groups of the runtime,
// culls and batches them each frame in Render() and hands the batches to a backend (GL or
// null). The 2D canvas is drawn at the end of the frame, after the GUI pass.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/canvas2d.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_settings.h"

namespace eng {

class Camera;
class Light;
class LODGroup;
class Renderer;
class Runtime;
class Water;

struct RenderStats {
  int draw_calls = 0;  // every batch of every pass, shadows and canvas included
  int shadow_draw_calls = 0;
  int canvas_draw_calls = 0;
  int passes = 0;
  int visible_renderers = 0;  // renderer-camera pairs that passed culling
  int triangles = 0;
};

class RenderServer : public Subsystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit RenderServer(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderServer() override;

  void Attach(Runtime& runtime) override;
  void Render() override;
  void EndFrame() override;
  void SceneUnloading(Scene& scene) override;

  RenderBackend& backend() { return *backend_; }
  int screen_width() const { return width_; }
  int screen_height() const { return height_; }
  void SetScreenSize(int width, int height);

  Environment& environment() { return environment_; }
  const RenderStats& stats() const { return stats_; }
  Canvas2D& canvas() { return canvas_; }
  int shadow_map_size = 2048;

  // Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void AddLight(Light* light);
  void RemoveLight(Light* light);
  void AddLODGroup(LODGroup* group);
  void RemoveLODGroup(LODGroup* group);

 private:
  struct View {
    Matrix4 view;
    Matrix4 projection;
    Vector3 eye, right, up, forward;
    int culling_mask = -1;
    bool mirrored = false;
  };
  View MakeView(const Camera& camera) const;
  void ApplyLODs(const Camera& camera);
  // Culls and submits the renderers a view sees into `frame` (null: culls only).
  void Collect(const View& view, FrameBuilder* frame, int camera_slot, const Water* skip);
  std::vector<Batch> MakeBatches(FrameBuilder& frame, bool shadow);
  ResolvedMaterial Resolve(const Material& material, const Texture2D* override_texture);
  void FillLights(const Camera& camera, CameraPass& pass) const;
  bool BuildShadow(const Camera* focus, Matrix4* shadow_matrix, float* strength);
  void DrawReflections(const Camera& camera);
  void DrawCamera(const Camera& camera, bool shadows, const Matrix4& shadow_matrix,
                  float shadow_strength);
  // What DrawCamera leaves behind (LOD levels, visibility, counts) with nothing drawn.
  void CullCamera(const Camera& camera);
  static void DrawingOrder(const std::vector<Camera*>& cameras, std::vector<Camera*>& order);
  void Count(const std::vector<Batch>& batches);
  void AddToTotals();

  // Sums over every frame drawn, for the closing log line of a drawn run.
  struct Totals {
    int64_t frames = 0, draw_calls = 0, triangles = 0;
  };

  Runtime* runtime_ = nullptr;
  std::unique_ptr<RenderBackend> backend_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  Environment environment_;
  RenderStats stats_;
  Totals totals_;
  Canvas2D canvas_;
  FrameBuilder frame_;
  FrameBuilder shadow_frame_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Water*> waters_;  // the water renderers among them, in the same order
  std::vector<Light*> lights_;
  std::vector<LODGroup*> lod_groups_;
  uint64_t used_slots_ = 0;
};

}  // namespace eng
