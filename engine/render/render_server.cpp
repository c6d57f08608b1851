/*
 * Turns registered cameras, renderers and lights into draw batches and hands them to a backend.
 * Render orders the cameras, builds one shadow map around a focus camera, then for each camera
 * applies LODs, draws reflections, culls renderers into a frame builder and sorts the items into
 * batches. EndFrame follows Render and adds the canvas and the totals. Each renderer has a slot
 * caching its world box, marked stale when its pose or a mesh changes. Passes share frame
 * builders, so each must reach the backend before the next Collect.
 */
#include "engine/render/render_server.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scratch_list.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/water.h"

namespace eng {
namespace {

// Six planes taken from a view-projection matrix, with normals pointing inward. They are not
// normalized, which does not matter here because both sides of the test in Intersects scale alike.
struct Frustum {
  Vector4 planes[6];

  explicit Frustum(const Matrix4& vp) {
    auto row = [&](int r) { return Vector4(vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Clip space keeps -w <= x <= w, so a point is inside the left plane when row 3 plus row 0
    // gives a value of at least 0. The other planes follow the same way for y and z.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }

  bool Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
      // This is how far the box reaches along the plane's normal. For the plane x >= 0, a box
      // centred at x = -3 with extent 2 gives -3 < -2 and is rejected. A box outside near a corner
      // of the frustum may still pass.
      const float r =
          std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -r) return false;
    }
    return true;
  }
};

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

bool IsTransparent(const ShaderInfo& info) {
  return info.blend == BlendMode::kAlpha || info.blend == BlendMode::kAdditive;
}

// Sort keys worked out once per item, so comparisons need not ask the material again. The item
// pointer refers into the frame's list, which must not change while these are in use.
struct Keyed {
  const DrawItem* item;
  uint64_t material_key;
  int queue;
  int program;
  bool transparent;
};

// Here a is the item before b in sorted order and already belongs to the batch. Water always gets
// a batch to itself.
bool SameBatch(const Keyed& a, const Keyed& b, const Batch& batch) {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  if (a.material_key != b.material_key || x.mesh != y.mesh || x.texture != y.texture || x.water ||
      y.water || x.receive_shadows != y.receive_shadows) {
    return false;
  }
  // Dynamic geometry has no mesh and joins when its indices follow on directly: a batch of first 0
  // and count 6 accepts an item starting at 6, but not one starting at 12.
  if (!y.mesh) return batch.first_index + batch.index_count == y.first_index;
  return true;
}

}  // namespace

// A null argument falls back to a NullBackend, so the other methods use backend_ without checking
// it.
RenderServer::RenderServer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {}

RenderServer::~RenderServer() {
  for (const Slot& slot : slots_) {
    // Renderers may outlive the server, so each loses its slot and its watch here. Freed slots
    // have no renderer and are passed over.
    if (!slot.renderer) continue;
    if (slot.kept) slot.renderer->transform().Unwatch(this);
    slot.renderer->slot_ = -1;
    slot.renderer->registered_ = false;
  }
  // Returning on zero frames also keeps the means below from dividing by zero.
  if (!backend_->uses_gpu() || totals_.frames == 0) return;
  const double n = static_cast<double>(totals_.frames);
  Log::Info("render: ", totals_.frames, " frames, mean draw calls ",
            static_cast<int64_t>(totals_.draw_calls / n + 0.5), ", mean triangles ",
            static_cast<int64_t>(totals_.triangles / n + 0.5));
}

void RenderServer::AddToTotals() {
  ++totals_.frames;
  totals_.draw_calls += stats_.draw_calls;
  totals_.triangles += stats_.triangles;
}

void RenderServer::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  Resources& res = runtime.resources();
  // The loaders capture the resource store by reference and are registered in that same store.
  res.RegisterLoader<Texture2D>([&res](const std::string& path) -> std::unique_ptr<Texture2D> {
    const std::string file = res.Resolve(path);
    std::string error;
    auto tex = file.empty() ? nullptr : Texture2D::LoadFile(file, &error);
    if (!tex) Log::Warn("texture ", path, ": ", file.empty() ? "bad path" : error);
    if (tex) tex->name = path;
    return tex;
  });
  res.RegisterLoader<Mesh>([&res](const std::string& path) -> std::unique_ptr<Mesh> {
    // Built-in names are tried first, so they never go through path resolution.
    if (auto builtin = Mesh::Builtin(path)) return builtin;
    const std::string file = res.Resolve(path);
    std::string error;
    auto mesh = file.empty() ? nullptr : Mesh::LoadGltf(file, &error);
    if (!mesh) Log::Warn("mesh ", path, ": ", file.empty() ? "bad path" : error);
    return mesh;
  });
}

void RenderServer::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
}

void RenderServer::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
  cameras_.push_back(camera);
  // A slot is the camera's bit in each renderer's visibility mask, which has room for 64. With
  // bits 0 and 1 taken the next camera gets 2. When all are taken the camera still draws with slot
  // -1, but marks nothing visible.
  for (int slot = 0; slot < 64; ++slot) {
    if (!((used_slots_ >> slot) & 1u)) {
      used_slots_ |= uint64_t{1} << slot;
      camera->slot_ = slot;
      return;
    }
  }
  camera->slot_ = -1;
}

void RenderServer::RemoveCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) return;
  Remove(cameras_, camera);
  if (camera->slot_ >= 0) used_slots_ &= ~(uint64_t{1} << camera->slot_);
  camera->slot_ = -1;
}

void RenderServer::AddRenderer(Renderer* r) {
  if (r->slot_ >= 0) return;
  r->slot_ = static_cast<int>(slots_.size());
  Slot& slot = slots_.emplace_back();
  slot.renderer = r;
  // The slot index goes along as the watch's tag and comes back in WorldPoseChanged. A slot counts
  // as kept only if the box depends on the pose alone and the watch was accepted.
  slot.kept = r->bounds_follow_pose() && r->transform().Watch(this, r->slot_);
  if (auto* water = ComponentCast<Water>(r)) waters_.push_back(water);
}

void RenderServer::RemoveRenderer(Renderer* r) {
  if (r->slot_ < 0) return;
  Slot& slot = slots_[r->slot_];
  if (slot.kept) r->transform().Unwatch(this);
  // The slot is blanked rather than erased, since erasing would shift the indices held by other
  // renderers, by their watches and by seen_. Compact reclaims the space later.
  slot = Slot();
  ++free_slots_;
  r->slot_ = -1;
  if (auto* water = ComponentCast<Water>(r)) Remove(waters_, water);
}

void RenderServer::BoxChanged(const Renderer& r) {
  if (r.slot_ >= 0) slots_[r.slot_].stale = true;
}

void RenderServer::WorldPoseChanged(uint32_t tag) {
  if (tag < slots_.size()) slots_[tag].stale = true;
}

const Bounds& RenderServer::BoxOf(Slot& slot) {
  if (Fresh(slot)) return slot.box;
  slot.box = slot.renderer->bounds();
  slot.frame = frame_serial_;
  if (slot.kept) {
    slot.renderer->transform().local_to_world();  // read, so that the next move is heard
    // Only watched slots may drop the stale mark, as the others get no word of a move.
    slot.stale = false;
  }
  return slot.box;
}

bool RenderServer::Shown(const Renderer& r, int culling_mask) {
  if (r.lod_hidden_ || !r.is_active_and_enabled()) return false;
  // The unsigned cast makes the mask plain bits, layer 31 included. Mask 5 shows layers 0 and 2.
  return (static_cast<uint32_t>(culling_mask) >> r.object().layer()) & 1u;
}

// Drops the freed slots, keeping the order the renderers were registered in (equal batches
// draw in that order).
void RenderServer::Compact() {
  size_t out = 0;
  for (Slot& slot : slots_) {
    if (!slot.renderer) continue;
    Renderer& r = *slot.renderer;
    r.slot_ = static_cast<int>(out);
    if (slot.kept) {
      // The watch still carries the old index as its tag, so it is renewed. In a list of A, a
      // freed slot and B, B moves from 2 to 1, and an old tag would mark the wrong slot.
      r.transform().Unwatch(this);
      r.transform().Watch(this, r.slot_);
    }
    slots_[out++] = slot;
  }
  slots_.resize(out);
  free_slots_ = 0;
}

// Clears the last frame's visibility; boxes taken from meshes go out of date when one changed.
void RenderServer::StartFrame() {
  // The seen list holds slot indices, so it must be used and emptied before Compact renumbers the
  // slots.
  for (int i : seen_) {
    if (Renderer* r = slots_[i].renderer) r->visible_mask_ = 0;
  }
  seen_.clear();
  if (++frame_serial_ == 0) frame_serial_ = 1;
  // Compaction needs more than 64 freed slots that also make up over a quarter of the list: of 300
  // slots, 70 freed ones are left alone and 80 are removed.
  if (free_slots_ > 64 && free_slots_ * 4 > static_cast<int>(slots_.size())) Compact();
  const uint64_t changes = Mesh::box_changes();
  // The counter covers meshes as a whole and does not tell which one changed, so a difference
  // marks every slot stale.
  if (changes == box_changes_) return;
  box_changes_ = changes;
  for (Slot& slot : slots_) slot.stale = true;
}
void RenderServer::AddLight(Light* l) {
  AddUnique(lights_, l);
}
void RenderServer::RemoveLight(Light* l) {
  Remove(lights_, l);
}
void RenderServer::AddLODGroup(LODGroup* g) {
  AddUnique(lod_groups_, g);
}
void RenderServer::RemoveLODGroup(LODGroup* g) {
  Remove(lod_groups_, g);
}

void RenderServer::SceneUnloading(Scene& scene) {
  canvas_.Clear();
}

// The view is a copy, which lets DrawReflections mirror it without touching the camera.
RenderServer::View RenderServer::MakeView(const Camera& camera) const {
  View v;
  v.view = camera.world_to_camera_matrix();
  v.projection = camera.projection_matrix();
  const Transform& t = camera.transform();
  v.eye = t.position();
  v.right = t.right();
  v.up = t.up();
  v.forward = t.forward();
  v.culling_mask = camera.culling_mask;
  return v;
}

void RenderServer::ApplyLODs(const Camera& camera) {
  for (LODGroup* g : lod_groups_) g->Apply(camera);
}

// A null frame means culling only, as CullCamera needs. A camera slot of -1 leaves visibility
// marks and counts alone, and skip leaves out the water whose own reflection is being drawn.
void RenderServer::Collect(const View& view, FrameBuilder* frame, int camera_slot,
                           const Water* skip) {
  if (frame) {
    frame->Clear();
    frame->eye = view.eye;
    frame->right = view.right;
    frame->up = view.up;
    frame->forward = view.forward;
    frame->shadow_pass = false;
  }
  const Frustum frustum(view.projection * view.view);
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    Renderer* r = slot.renderer;
    if (!r || r == skip) continue;
    // A fresh box is tested first: most renderers end there without being read.
    if (Fresh(slot) && !frustum.Intersects(slot.box)) continue;
    // Shown comes first so that hidden renderers do not have their bounds worked out.
    if (!Shown(*r, view.culling_mask) || !frustum.Intersects(BoxOf(slot))) continue;
    if (camera_slot >= 0 && camera_slot < 64) {
      // An empty mask means no camera has seen the renderer yet this frame, so its index enters
      // the list once. The count below still rises once per camera.
      if (!r->visible_mask_) seen_.push_back(static_cast<int>(i));
      r->visible_mask_ |= uint64_t{1} << camera_slot;
      ++stats_.visible_renderers;
    }
    if (frame) r->Submit(*frame);
  }
}

ResolvedMaterial RenderServer::Resolve(const Material& m, const Texture2D* override_texture) {
  ResolvedMaterial out;
  out.info = m.shader_info();
  out.info.queue = m.queue();
  out.color = m.color;
  // An item's own texture wins over the material's texture object, and the material's path is
  // loaded only when both are null.
  out.texture = override_texture ? override_texture : m.main_texture_object;
  if (!out.texture && !m.main_texture.empty() && runtime_) {
    out.texture = runtime_->resources().Load<Texture2D>(m.main_texture);
  }
  out.texture_st = {m.main_texture_scale.x, m.main_texture_scale.y, m.main_texture_offset.x,
                    m.main_texture_offset.y};
  out.cutoff = m.GetFloat("_Cutoff", 0.5f);
  out.shininess = m.GetFloat("_Shininess", 0.4f);
  out.emission = m.GetColor("_EmissionColor");
  // White emission without an _Emission value is taken as not set and becomes black, or such a
  // material would glow fully.
  if (out.emission == Color::White() && !m.HasFloat("_Emission")) out.emission = Color::Black();
  return out;
}

// Sorts the frame's items and merges neighbours that can share a draw call. For a shadow map it
// drops transparent items and those that cast no shadow.
std::vector<Batch> RenderServer::MakeBatches(FrameBuilder& frame, bool shadow) {
  std::vector<Keyed> keyed;
  keyed.reserve(frame.items.size());
  for (const DrawItem& item : frame.items) {
    if (shadow && !item.cast_shadows) continue;
    const ShaderInfo info = item.material->shader_info();
    if (shadow && IsTransparent(info)) continue;
    // Opaque shadow casters all get key 0, so one mesh worn with different materials can still
    // merge into one batch.
    keyed.push_back({&item,
                     shadow && info.blend == BlendMode::kOpaque ? 0 : item.material->BatchKey(),
                     item.material->queue(), static_cast<int>(info.program), IsTransparent(info)});
  }
  // Opaque items are grouped by program, material and mesh to bring mergeable ones together.
  // Transparent ones follow sorting order and then go from far to near, as blending needs. The
  // stable sort keeps submission order for ties.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent || b.transparent) {
      if (a.item->sorting_order != b.item->sorting_order) {
        return a.item->sorting_order < b.item->sorting_order;
      }
      return a.item->distance > b.item->distance;
    }
    if (a.program != b.program) return a.program < b.program;
    if (a.material_key != b.material_key) return a.material_key < b.material_key;
    return a.item->mesh < b.item->mesh;
  });
  std::vector<Batch> batches;
  std::unordered_map<uint64_t, ResolvedMaterial> resolved;
  for (size_t i = 0; i < keyed.size(); ++i) {
    const DrawItem& item = *keyed[i].item;
    // Only the previous item is compared, so merging depends on the sort above. The i > 0 check
    // also guarantees that there is a last batch.
    if (i > 0 && SameBatch(keyed[i - 1], keyed[i], batches.back())) {
      Batch& b = batches.back();
      if (item.mesh) {
        b.instances.push_back(item.model);
      } else {
        b.index_count += item.index_count;
      }
      continue;
    }
    Batch b;
    b.mesh = item.mesh;
    b.first_index = item.first_index;
    b.index_count = item.index_count;
    b.instances.push_back(item.model);
    b.water = item.water;
    b.receive_shadows = item.receive_shadows;
    const uint64_t rkey = keyed[i].material_key ^ reinterpret_cast<uintptr_t>(item.texture);
    auto it = resolved.find(rkey);
    // Batches with the same key reuse the resolved material, which saves repeated parameter and
    // texture lookups.
    if (it == resolved.end()) {
      it = resolved.emplace(rkey, Resolve(*item.material, item.texture)).first;
    }
    b.material = it->second;
    batches.push_back(std::move(b));
  }
  return batches;
}

void RenderServer::Count(const std::vector<Batch>& batches) {
  stats_.draw_calls += static_cast<int>(batches.size());
  for (const Batch& b : batches) {
    // A mesh counts once per instance, so 36 indices with 10 instances make 120 triangles. Dynamic
    // geometry counts once.
    stats_.triangles += static_cast<int>(b.index_count / 3 * (b.mesh ? b.instances.size() : 1));
  }
}

void RenderServer::FillLights(const Camera& camera, CameraPass& pass) const {
  for (const Light* l : lights_) {
    if (!l->is_active_and_enabled()) continue;
    PassLight pl;
    pl.type = l->type;
    pl.position = l->transform().position();
    pl.direction = l->transform().forward();
    pl.color = l->color * std::max(0.0f, l->intensity);
    pl.range = std::max(l->range, 1e-3f);
    // The spot angle is the full cone, so it is halved: 60 degrees gives cos 30, about 0.866.
    pl.cos_half_angle = std::cos(std::clamp(l->spot_angle, 1.0f, 179.0f) * 0.5f * Mathf::kDeg2Rad);
    if (l->type == LightType::kDirectional) {
      // The first active directional light becomes the main one and later ones are ignored. Point
      // and spot lights fill the list in registration order until it holds kMaxLights.
      if (!pass.has_main_light) {
        pass.main_light = pl;
        pass.has_main_light = true;
      }
    } else if (static_cast<int>(pass.lights.size()) < CameraPass::kMaxLights) {
      pass.lights.push_back(pl);
    }
  }
}

// Draws the shadow map for the area ahead of the focus camera. When it returns false, neither
// output has been written.
bool RenderServer::BuildShadow(const Camera* focus, Matrix4* shadow_matrix, float* strength) {
  if (!environment_.shadows || !focus) return false;
  const Light* sun = nullptr;
  // Takes the first active directional light, as FillLights does, so the shadows belong to the
  // pass's main light. If that one casts none, no other is tried.
  for (const Light* l : lights_) {
    if (l->is_active_and_enabled() && l->type == LightType::kDirectional) {
      sun = l;
      break;
    }
  }
  if (!sun || sun->shadows == LightShadows::kNone) return false;
  // The covered area is centred half the shadow distance ahead: a distance of 50 gives radius 25
  // and reaches from the camera to 50 along its view.
  const float radius = std::max(environment_.shadow_distance, 1.0f) * 0.5f;
  const Transform& ct = focus->transform();
  const Vector3 center = ct.position() + ct.forward() * radius;
  const Vector3 dir = sun->transform().forward();
  // A light pointing almost straight up or down is nearly parallel to the usual up vector, which
  // would leave LookAt without a clear sideways axis.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const Matrix4 light_to_world = Matrix4::LookAt(center - dir * (radius * 2), center, up);
  View v;
  // LookAt here has +Z forward, and the flip turns that into a view looking down -Z.
  v.view = Matrix4::Scale({1, 1, -1}) * light_to_world.Inverse();
  // The light stands two radii behind the centre and sees four radii deep, so the centre lies
  // about halfway: at radius 25 it is 50 away in a range of 0.1 to 100.
  v.projection = Matrix4::Ortho(-radius, radius, -radius, radius, 0.1f, radius * 4);
  v.eye = center - dir * (radius * 2);
  v.forward = dir;
  ShadowPass pass;
  pass.light_view_projection = v.projection * v.view;
  pass.size = std::clamp(shadow_map_size, 256, 4096);
  shadow_frame_.Clear();
  shadow_frame_.eye = v.eye;
  shadow_frame_.forward = dir;
  shadow_frame_.shadow_pass = true;
  const Frustum frustum(pass.light_view_projection);
  for (Slot& slot : slots_) {
    Renderer* r = slot.renderer;
    if (!r || (Fresh(slot) && !frustum.Intersects(slot.box))) continue;
    if (!r->cast_shadows || r->lod_hidden_ || !r->is_active_and_enabled()) continue;
    if (!frustum.Intersects(BoxOf(slot))) continue;
    r->Submit(shadow_frame_);
  }
  pass.batches = MakeBatches(shadow_frame_, true);
  pass.geometry = &shadow_frame_;
  stats_.shadow_draw_calls += static_cast<int>(pass.batches.size());
  Count(pass.batches);
  backend_->DrawShadowMap(pass);
  // Maps clip coordinates from [-1, 1] to [0, 1] for sampling the map: -1 becomes 0 and 1 becomes
  // 1.
  const Matrix4 bias = Matrix4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4::Scale({0.5f, 0.5f, 0.5f});
  *shadow_matrix = bias * pass.light_view_projection;
  *strength = std::clamp(sun->shadow_strength, 0.0f, 1.0f);
  return true;
}

void RenderServer::DrawReflections(const Camera& camera) {
  const Frustum frustum(camera.view_projection_matrix());
  for (Water* water : waters_) {
    if (water->mode != WaterMode::kReflective || !water->is_active_and_enabled() ||
        !frustum.Intersects(water->bounds())) {
      continue;
    }
    const float h = water->height();
    // Reflects heights about the water level, y to 2h - y: with h = 2 a point at 5 lands at -1.
    // Mirroring reverses the winding, hence the mirrored flag on the pass.
    const Matrix4 mirror =
        Matrix4::Translate({0, h, 0}) * Matrix4::Scale({1, -1, 1}) * Matrix4::Translate({0, -h, 0});
    View v = MakeView(camera);
    v.view = v.view * mirror;
    v.eye = mirror.MultiplyPoint3x4(v.eye);
    v.mirrored = true;
    RenderTexture* target = water->EnsureReflection();
    Collect(v, &frame_, -1, water);
    CameraPass pass;
    pass.target = target;
    pass.target_width = target->width();
    pass.target_height = target->height();
    pass.viewport =
        Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height()));
    pass.clear = CameraClearFlags::kSolidColor;
    pass.background = camera.background_color;
    pass.view = v.view;
    pass.projection = v.projection;
    pass.eye = v.eye;
    pass.mirrored = true;
    pass.use_clip_plane = true;
    // Keeps points with y >= h, so nothing below the surface appears in the reflection.
    pass.clip_plane = {0, 1, 0, -h};
    pass.environment = environment_;
    FillLights(camera, pass);
    pass.time = runtime_ ? static_cast<float>(runtime_->time().time()) : 0;
    pass.batches = MakeBatches(frame_, false);
    pass.geometry = &frame_;
    Count(pass.batches);
    ++stats_.passes;
    backend_->DrawPass(pass);
  }
}

void RenderServer::DrawCamera(const Camera& camera, bool shadows, const Matrix4& shadow_matrix,
                              float shadow_strength) {
  // Levels are applied before reflections and culling, because both leave out renderers with
  // lod_hidden_ set.
  ApplyLODs(camera);
  // Reflections fill the same frame_ that the Collect below clears, so they have to be finished
  // first.
  DrawReflections(camera);
  const View v = MakeView(camera);
  Collect(v, &frame_, camera.slot(), nullptr);
  CameraPass pass;
  pass.target = camera.target_texture;
  pass.target_width = camera.target_width();
  pass.target_height = camera.target_height();
  pass.viewport = camera.pixel_rect();
  pass.clear = camera.clear_flags;
  pass.background = camera.background_color;
  pass.view = v.view;
  pass.projection = v.projection;
  pass.eye = v.eye;
  pass.environment = environment_;
  FillLights(camera, pass);
  pass.shadows = shadows;
  pass.shadow_matrix = shadow_matrix;
  pass.shadow_strength = shadow_strength;
  pass.time = runtime_ ? static_cast<float>(runtime_->time().time()) : 0;
  pass.batches = MakeBatches(frame_, false);
  for (const Batch& b : pass.batches) {
    // Refractive water needs the picture behind it, so one such batch makes the pass grab the
    // screen before its transparent part.
    if (b.water && b.water->mode == WaterMode::kRefractive) pass.grab_before_transparent = true;
  }
  pass.geometry = &frame_;
  Count(pass.batches);
  // The sky is drawn without a batch, so Count has missed it.
  if (DrawsSky(pass)) ++stats_.draw_calls;
  ++stats_.passes;
  backend_->DrawPass(pass);
}

// The counterpart of DrawCamera for a backend that wants no batches: visibility, LODs and pass
// counts are kept, and nothing is submitted.
void RenderServer::CullCamera(const Camera& camera) {
  ApplyLODs(camera);
  // Reflection passes mark nothing visible; only their count stays.
  const Frustum frustum(camera.view_projection_matrix());
  for (Water* water : waters_) {
    if (water->mode == WaterMode::kReflective && water->is_active_and_enabled() &&
        frustum.Intersects(water->bounds())) {
      ++stats_.passes;
    }
  }
  Collect(MakeView(camera), nullptr, camera.slot(), nullptr);
  ++stats_.passes;
}

// The active cameras by depth, equal depths in the order they came; sorted in place, as a
// stable sort would take a buffer every frame.
void RenderServer::DrawingOrder(const std::vector<Camera*>& cameras, std::vector<Camera*>& order) {
  for (Camera* c : cameras) {
    if (c->is_active_and_enabled()) order.push_back(c);
  }
  for (size_t i = 1; i < order.size(); ++i) {
    for (size_t j = i; j > 0 && order[j]->depth < order[j - 1]->depth; --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
}

void RenderServer::Render() {
  stats_ = RenderStats();
  backend_->BeginFrame(width_, height_);
  StartFrame();
  ScratchList<Camera*> kept;
  std::vector<Camera*>& order = kept.list();
  DrawingOrder(cameras_, order);
  const Camera* focus = nullptr;
  for (const Camera* c : order) {
    // There is no break, so of several cameras tagged MainCamera the last in drawing order wins.
    // Without one, the last camera drawn is the focus.
    if (c->object().CompareTag("MainCamera")) focus = c;
  }
  if (!focus && !order.empty()) focus = order.back();
  if (backend_->wants_batches()) {
    Matrix4 shadow_matrix;
    float strength = 0;
    // The shadow map is shared by all cameras, so its casters use the focus camera's levels.
    if (focus) ApplyLODs(*focus);
    const bool shadows = BuildShadow(focus, &shadow_matrix, &strength);
    for (const Camera* c : order) DrawCamera(*c, shadows, shadow_matrix, strength);
  } else {
    for (const Camera* c : order) CullCamera(*c);
  }
  // LOD levels rest at the focus camera's; they already do when it was drawn last.
  if (focus && order.back() != focus) ApplyLODs(*focus);
}

// Runs after Render, which resets the statistics. Canvas commands are counted and drawn before
// they are cleared, and the totals come last so that they include them.
void RenderServer::EndFrame() {
  stats_.canvas_draw_calls = static_cast<int>(canvas_.commands().size());
  stats_.draw_calls += stats_.canvas_draw_calls;
  backend_->DrawCanvas(canvas_, width_, height_);
  backend_->EndFrame();
  canvas_.Clear();
  AddToTotals();
}

}  // namespace eng
