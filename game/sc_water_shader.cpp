/*
 * Scrolls the textures of two water layers, each along its own direction. Awake picks random
 * starting offsets, and Update advances them and hands them to the materials.
 */
#include "game/sc_water_shader.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"

void sc_water_shader::Awake() {
  // Offsets set beforehand are replaced here.
  bump_direction_1 = RandomOffset();
  bump_direction_2 = RandomOffset();
}

eng::Vector2 sc_water_shader::RandomOffset() {
  const float x = random_.Range(-kStartSpread, kStartSpread);
  return {x, random_.Range(-kStartSpread, kStartSpread)};
}

void sc_water_shader::Update() {
  const float dt = runtime().time().delta_time();
  Drift(bump_direction_1, direction_bump_1, mat_bumped_1.Get(), dt);
  Drift(bump_direction_2, direction_bump_2, mat_bumped_2.Get(), dt);
}

void sc_water_shader::Drift(eng::Vector2& offset, const eng::Vector2& direction,
                            eng::MeshRenderer* layer, float dt) const {
  // Scaling by dt keeps the drift independent of the frame rate. The offset advances even while
  // its layer is absent.
  offset += direction * (dt * speed * kDrift);
  if (!layer) return;
  eng::Material& m = layer->material();
  // The two textures slide in opposite directions: an offset of (0.3, 0.1) puts the main one at
  // (-0.3, -0.1).
  m.SetTextureOffset("_MainTex", -offset);
  m.SetTextureOffset("_BumpMap", offset);
}

void sc_water_shader::Reflect(eng::TypeBuilder<sc_water_shader>& t) {
  t.Field("direction_bump_1", &sc_water_shader::direction_bump_1);
  t.Field("direction_bump_2", &sc_water_shader::direction_bump_2);
  t.Field("speed", &sc_water_shader::speed);
  t.Field("mat_bumped_1", &sc_water_shader::mat_bumped_1);
  t.Field("mat_bumped_2", &sc_water_shader::mat_bumped_2);
  t.Field("bump_direction_1", &sc_water_shader::bump_direction_1);
  t.Field("bump_direction_2", &sc_water_shader::bump_direction_2);
}
