/*
 * Copies a scene component's fog, ambient light, shadow distance and sky into the Environment
 * owned by the runtime's RenderServer. The copy is made in OnEnable, so a field changed later
 * reaches the server only at the next enable. If several components are enabled, the last one
 * overwrites the others.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/render_server.h"

namespace eng {

RenderSettings::RenderSettings() = default;
RenderSettings::~RenderSettings() = default;

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Field("fog", &RenderSettings::fog)
      .Field("fog_mode", &RenderSettings::fog_mode)
      .Field("fog_color", &RenderSettings::fog_color)
      .Field("fog_density", &RenderSettings::fog_density)
      .Field("fog_start_distance", &RenderSettings::fog_start_distance)
      .Field("fog_end_distance", &RenderSettings::fog_end_distance)
      .Field("ambient_light", &RenderSettings::ambient_light)
      .Field("shadow_distance", &RenderSettings::shadow_distance)
      .Field("sky", &RenderSettings::sky)
      .Field("sky_top", &RenderSettings::sky_top)
      .Field("sky_horizon", &RenderSettings::sky_horizon)
      .Field("sky_ground", &RenderSettings::sky_ground)
      .Field("sky_clouds", &RenderSettings::sky_clouds);
}

// Without a runtime or server, callers share one static Environment; writes to it persist but are
// not carried over to a server.
Environment& RenderSettings::current() {
  static Environment fallback;
  Runtime* runtime = Runtime::Current();
  auto* server = runtime ? runtime->GetSubsystem<RenderServer>() : nullptr;
  return server ? server->environment() : fallback;
}

// Environment::shadows is left as it was, since it is the game's option and not the scene's.
void RenderSettings::OnEnable() {
  auto* server = runtime().GetSubsystem<RenderServer>();
  if (!server) return;
  Environment& env = server->environment();
  env.fog = fog;
  env.fog_mode = fog_mode;
  env.fog_color = fog_color;
  env.fog_density = fog_density;
  env.fog_start_distance = fog_start_distance;
  env.fog_end_distance = fog_end_distance;
  env.ambient_light = ambient_light;
  env.shadow_distance = shadow_distance;
  // The values follow the member order of Sky; cloud cover of 1.3 becomes 1.
  env.sky = {sky, sky_top, sky_horizon, sky_ground, std::clamp(sky_clouds, 0.0f, 1.0f)};
}

}  // namespace eng
