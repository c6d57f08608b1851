/*
 * Ties a renderer's enabled state to its registration with the RenderServer, and holds its
 * materials and a mask of the cameras that saw it. Enabling registers it once; disabling or
 * destroying removes it and clears the mask.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/matrix4.h"
#include "engine/render/camera.h"
#include "engine/render/render_server.h"

namespace eng {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::materials_)
      .Field("cast_shadows", &Renderer::cast_shadows)
      .Field("receive_shadows", &Renderer::receive_shadows)
      .Field("sorting_order", &Renderer::sorting_order);
}

// Refills a list emptied through materials(); the const overload returns a shared default instead.
Material& Renderer::material() {
  if (materials_.empty()) materials_.emplace_back();
  return materials_.front();
}

const Material& Renderer::material() const {
  static const Material kDefault;
  return materials_.empty() ? kDefault : materials_.front();
}

void Renderer::set_material(const Material& material) {
  this->material() = material;
}

// The range check comes first because shifting a 64-bit value by a negative count or by 64 and
// more is undefined.
bool Renderer::IsVisibleFrom(const Camera& camera) const {
  const int slot = camera.slot();
  return slot >= 0 && slot < 64 && (visible_mask_ >> slot) & 1u;
}

// Absolute values keep the extents positive under rotation: a quarter turn about z makes (2, 1, 0)
// into (1, 2, 0).
Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  Vector3 ext;
  for (int row = 0; row < 3; ++row) {
    ext[row] = std::abs(m(row, 0)) * e.x + std::abs(m(row, 1)) * e.y + std::abs(m(row, 2)) * e.z;
  }
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

Bounds Renderer::bounds() const {
  return Bounds(transform().position(), Vector3::Zero());
}

RenderServer* Renderer::server() const {
  return runtime().GetSubsystem<RenderServer>();
}

void Renderer::OnEnable() {
  if (auto* s = server(); s && !registered_) {
    s->AddRenderer(this);
    registered_ = true;
  }
}

// Clearing registered_ lets OnDestroy call this again without a second removal.
void Renderer::OnDisable() {
  if (auto* s = server(); s && registered_) s->RemoveRenderer(this);
  registered_ = false;
  visible_mask_ = 0;
}

void Renderer::OnDestroy() {
  OnDisable();
}

}  // namespace eng
