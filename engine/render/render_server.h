#pragma once
// The render service: keeps the cameras, renderers, lights and LOD groups of the runtime,
// culls and batches them each frame in Render() and hands the batches to a backend (GL or
// null). The 2D canvas is drawn at the end of the frame, after the GUI pass.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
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

// Renderers sit in a flat list of slots holding their world boxes. The box of a renderer whose
// bounds follow its pose is worked out again only after its transform moved or a mesh changed
// (Mesh::box_changes()): a still renderer costs the frustum test alone.
class RenderServer : public Subsystem, private TransformWatcher {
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
  int renderer_count() const { return static_cast<int>(slots_.size()) - free_slots_; }

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  // The renderer's box is taken again when next needed (its mesh changed).
  void BoxChanged(const Renderer& renderer);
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
  // A registered renderer and its world box, in the order they were registered. Nothing
  // moves while a frame is drawn, so any box holds for the rest of the frame it was taken in.
  struct Slot {
    Bounds box;
    Renderer* renderer = nullptr;  // null: freed, dropped by the next Compact()
    uint32_t frame = 0;            // the frame the box was taken in (boxes not kept)
    bool kept = false;             // the box is kept while the transform stays (it is watched)
    bool stale = true;             // the kept box is out of date
  };
  void WorldPoseChanged(uint32_t tag) override;
  bool Fresh(const Slot& slot) const {
    return slot.kept ? !slot.stale : slot.frame == frame_serial_;
  }
  // The slot's box, taken again when it is not fresh.
  const Bounds& BoxOf(Slot& slot);
  static bool Shown(const Renderer& r, int culling_mask);
  void StartFrame();
  void Compact();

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
  std::vector<Slot> slots_;
  int free_slots_ = 0;
  std::vector<int> seen_;  // slots marked visible in this frame
  uint64_t box_changes_ = 0;
  uint32_t frame_serial_ = 1;   // counts the frames drawn
  std::vector<Water*> waters_;  // the water renderers among them, in the same order
  std::vector<Light*> lights_;
  std::vector<LODGroup*> lod_groups_;
  uint64_t used_slots_ = 0;
};

}  // namespace eng
