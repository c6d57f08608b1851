/*
 * Keeps the RenderServer's set of lights in step with which Light components are enabled; without
 * a render server, enabling and disabling do nothing.
 */
#include "engine/render/light.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/render_server.h"

namespace eng {

Light::Light() = default;
Light::~Light() = default;

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spot_angle", &Light::spot_angle)
      .Field("shadows", &Light::shadows)
      .Field("shadow_strength", &Light::shadow_strength)
      .Field("culling_mask", &Light::culling_mask);
}

void Light::OnEnable() {
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->AddLight(this);
}

void Light::OnDisable() {
  if (auto* s = runtime().GetSubsystem<RenderServer>()) s->RemoveLight(this);
}

// Repeats the removal so that the server does not keep a pointer to a destroyed light.
void Light::OnDestroy() {
  OnDisable();
}

}  // namespace eng
