#pragma once
// Scene-wide rendering settings: fog, ambient light, the drawn sky and the directional shadows
// switch. A
// RenderSettings component in a scene applies its fields when enabled; the static accessors
// read and write the current runtime's settings.
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace eng {

enum class FogMode { kLinear = 1, kExponential = 2, kExponentialSquared = 3 };

template <>
struct EnumNames<FogMode> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"linear", 1}, {"exponential", 2}, {"exponential_squared", 3}}};
};

// The sky drawn behind cameras that clear to "skybox": a gradient from the ground colour below
// the horizon to the zenith, the sun's disc and glow in the main light's direction, and a layer
// of clouds. Off: those cameras clear to their background colour.
struct Sky {
  bool enabled = false;
  Color top{0.23f, 0.45f, 0.78f, 1};
  Color horizon{0.72f, 0.81f, 0.9f, 1};
  Color ground{0.42f, 0.42f, 0.4f, 1};
  float clouds = 0.45f;  // cover, 0 clear to 1 overcast
};

struct Environment {
  bool fog = false;
  FogMode fog_mode = FogMode::kExponentialSquared;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_density = 0.01f;
  float fog_start_distance = 0;
  float fog_end_distance = 300;
  Color ambient_light{0.2f, 0.2f, 0.2f, 1};
  bool shadows = true;  // the game's shadows option; lights still need shadows set
  float shadow_distance = 60;
  Sky sky;
};

class RenderSettings : public Behaviour {
  ENG_TYPE(RenderSettings, Behaviour)

 public:
  RenderSettings();
  ~RenderSettings() override;

  // The current runtime's settings (a static fallback without a renderer).
  static Environment& current();

  bool fog = false;
  FogMode fog_mode = FogMode::kExponentialSquared;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_density = 0.01f;
  float fog_start_distance = 0;
  float fog_end_distance = 300;
  Color ambient_light{0.2f, 0.2f, 0.2f, 1};
  float shadow_distance = 60;
  bool sky = false;
  Color sky_top = Sky().top;
  Color sky_horizon = Sky().horizon;
  Color sky_ground = Sky().ground;
  float sky_clouds = Sky().clouds;

  static void Reflect(TypeBuilder<RenderSettings>& t);

 protected:
  void OnEnable() override;
};

}  // namespace eng
