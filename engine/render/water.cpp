/*
 * Submits a water plane to the frame together with its shader parameters. Awake builds the mesh,
 * and Submit draws nothing before that. The reflection target is made apart from both, on the
 * first EnsureReflection call.
 */
#include "engine/render/water.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

Water::Water() {
  material().shader = "Water";
  cast_shadows = false;
}
Water::~Water() = default;

void Water::Reflect(TypeBuilder<Water>& t) {
  t.Field("mode", &Water::mode)
      .Field("size", &Water::size)
      .Field("color", &Water::color)
      .Field("wave_scale", &Water::wave_scale)
      .Field("wave_speed", &Water::wave_speed)
      .Field("strength", &Water::strength)
      .Field("texture_size", &Water::texture_size);
}

void Water::Awake() {
  // Clamped before EnsureReflection uses it as both sides of the target: 5000 becomes 2048.
  texture_size = std::clamp(texture_size, 16, 2048);
  mesh_ = Mesh::Plane(16);
}

float Water::height() const {
  return transform().position().y;
}

RenderTexture* Water::EnsureReflection() {
  if (!reflection_) reflection_ = std::make_unique<RenderTexture>(texture_size, texture_size);
  return reflection_.get();
}

Bounds Water::bounds() const {
  const Vector3 s = transform().lossy_scale();
  return Bounds(transform().position(), Vector3(size.x * s.x, 0.2f, size.y * s.z));
}

void Water::Submit(FrameBuilder& frame) const {
  if (!mesh_ || frame.shadow_pass) return;
  params_.mode = mode;
  // Stays null in reflective mode too until EnsureReflection has run.
  params_.reflection = mode == WaterMode::kReflective ? reflection_.get() : nullptr;
  params_.wave_scale = wave_scale;
  params_.wave_speed = wave_speed;
  params_.strength = std::clamp(strength, 0.0f, 1.0f);
  params_.height = height();
  params_.color = color * material().color;
  // Dividing by 10 presumes a plane mesh 10 units wide: size 20 gives scale 2.
  const Matrix4 model =
      transform().local_to_world() * Matrix4::Scale({size.x / 10, 1, size.y / 10});
  frame.AddMesh(*mesh_, material(), model, *this);
  // The frame item points into this object, so the water must outlive the frame, and another
  // Submit overwrites the values.
  frame.items.back().water = &params_;
  frame.items.back().cast_shadows = false;
}

}  // namespace eng
