/*
 * Converts points between world, viewport and screen space, and keeps cameras registered with the
 * RenderServer while they are enabled. World points pass through the view matrix and the
 * projection to a 0..1 viewport, then through pixel_rect to pixels; the reverse path inverts the
 * same matrices. The third component of viewport and screen points is the distance in front of the
 * camera, not a depth buffer value. Matrices are computed anew on each call, so field edits take
 * effect at once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/render_server.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

RenderServer* ServerOf(const Runtime* runtime) {
  return runtime ? runtime->GetSubsystem<RenderServer>() : nullptr;
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic)
      .Field("field_of_view", &Camera::field_of_view)
      .Field("orthographic_size", &Camera::orthographic_size)
      .Field("near_clip_plane", &Camera::near_clip_plane)
      .Field("far_clip_plane", &Camera::far_clip_plane)
      .Field("rect", &Camera::rect)
      .Field("culling_mask", &Camera::culling_mask)
      .Field("depth", &Camera::depth)
      .Field("clear_flags", &Camera::clear_flags)
      .Field("background_color", &Camera::background_color);
}

// Uses the server's list when there is one; otherwise it searches the runtime's objects and drops
// inactive cameras itself. The result is empty without a runtime. The stable sort keeps cameras of
// equal depth in their found order.
std::vector<Camera*> Camera::all_cameras() {
  std::vector<Camera*> out;
  Runtime* runtime = Runtime::Current();
  if (auto* server = ServerOf(runtime)) {
    out = server->cameras();
  } else if (runtime) {
    runtime->FindObjectsOfType<Camera>(out);
    std::erase_if(out, [](Camera* c) { return !c->is_active_and_enabled(); });
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

// If several cameras carry the tag, the one with the lowest depth wins.
Camera* Camera::main() {
  for (Camera* c : all_cameras()) {
    if (c->object().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->AddCamera(this);
}

void Camera::OnDisable() {
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->RemoveCamera(this);
}

void Camera::OnDestroy() {
  OnDisable();
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined.
bool Camera::IsLayerVisible(int layer) const {
  return layer >= 0 && layer < 32 && (static_cast<uint32_t>(culling_mask) >> layer) & 1u;
}

int Camera::target_width() const {
  if (target_texture) return target_texture->width();
  const auto* s = runtime().GetSubsystem<RenderServer>();
  return s ? s->screen_width() : RenderServer::kDefaultWidth;
}

int Camera::target_height() const {
  if (target_texture) return target_texture->height();
  const auto* s = runtime().GetSubsystem<RenderServer>();
  return s ? s->screen_height() : RenderServer::kDefaultHeight;
}

// Edges are clamped, not the size: x 0.5 with width 1 on an 800 pixel target covers 400 to 800.
// The final max turns a negative extent into an empty rectangle.
Rect Camera::pixel_rect() const {
  const float w = static_cast<float>(target_width()), h = static_cast<float>(target_height());
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// An empty rectangle yields 1, so the projection never gets a zero or infinite aspect.
float Camera::aspect() const {
  const Rect r = pixel_rect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

// The transform's scale is left out so that it cannot distort the view. The z flip makes the
// camera look down -Z: a point 5 units ahead gets view z -5.
Matrix4 Camera::world_to_camera_matrix() const {
  const Transform& t = transform();
  const Matrix4 camera_to_world = Matrix4::TRS(t.position(), t.rotation(), Vector3::One());
  return Matrix4::Scale({1, 1, -1}) * camera_to_world.Inverse();
}

// Clamping keeps near positive and far beyond it. orthographic_size is half the height: 5 at
// aspect 2 shows an area 20 wide and 10 high.
Matrix4 Camera::projection_matrix() const {
  const float near = std::max(near_clip_plane, 1e-4f);
  const float far = std::max(far_clip_plane, near + 1e-3f);
  if (orthographic) {
    const float h = orthographic_size, w = h * aspect();
    return Matrix4::Ortho(-w, w, -h, h, near, far);
  }
  return Matrix4::Perspective(std::clamp(field_of_view, 1e-2f, 179.0f), aspect(), near, far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = world_to_camera_matrix().MultiplyPoint3x4(world);
  const Vector4 clip = projection_matrix() * Vector4(view.x, view.y, view.z, 1);
  // A point in the camera's own plane has w 0 in perspective; the small substitute avoids dividing
  // by zero.
  const float w = orthographic ? 1.0f : (clip.w != 0 ? clip.w : 1e-6f);
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Matrix4 inv_proj = projection_matrix().Inverse();
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  // A point on the near plane, then scaled to the wanted distance along view -Z.
  Vector3 view;
  if (orthographic) {
    const Vector3 p = inv_proj.MultiplyPoint({nx, ny, -1});
    view = {p.x, p.y, -viewport.z};
  } else {
    const Vector3 p = inv_proj.MultiplyPoint({nx, ny, -1});
    // p.z is minus the near distance, so this stretches the eye ray to the wanted depth: near 0.3
    // and distance 3 scale p by 10.
    view = p * (viewport.z / -p.z);
  }
  return world_to_camera_matrix().Inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = pixel_rect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// An empty viewport gives 0 for x and y instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect r = pixel_rect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Starts on the near plane and takes its direction from a second point one unit deeper. This
// serves both projections: orthographic rays come out parallel, perspective rays spread from the
// eye.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const float near = std::max(near_clip_plane, 1e-4f);
  const Vector3 a = ViewportToWorldPoint({viewport.x, viewport.y, near});
  const Vector3 b = ViewportToWorldPoint({viewport.x, viewport.y, near + 1});
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace eng
