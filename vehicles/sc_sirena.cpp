/*
 * Runs a siren from the `play` flag, which is polled each frame. Start picks one sound at random
 * and, for a siren on a vehicle, takes the light distance from the world assets. While `play` is
 * set, Update keeps the sound going and calls StepLights each time more than `time_max` seconds
 * have built up. Once it is cleared, Silence darkens the light at `light_num` and stops the sound.
 */
#include "vehicles/sc_sirena.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

void sc_sirena::Start() {
  if (!audio_source) audio_source = GetComponent<eng::AudioSource>();
  if (eng::AudioSource* source = audio_source.Get(); source && !sound.empty()) {
    const int pick = runtime().random().Range(0, static_cast<int>(sound.size()));
    if (eng::AudioClip* clip =
            runtime().resources().Load<eng::AudioClip>(sound[static_cast<size_t>(pick)])) {
      // If the load fails, the source keeps the clip it already had.
      source->clip = clip;
    }
  }
  if (!script_vehicle) script_vehicle = transform().root()->object().GetComponent<sc_vehicle>();
  if (!script_vehicle) return;
  // A siren without a vehicle at its root has returned by now and keeps its own `max_distance`.
  if (const WorldAssets* game = WorldAssets::Of(*this)) max_distance = game->flare_distance;
}

void sc_sirena::Update() {
  if (!play) {
    Silence();
    return;
  }
  eng::AudioSource* source = audio_source.Get();
  if (source && !source->is_playing()) source->Play();
  time += runtime().time().delta_time();
  // A `max_distance` of zero or less stops the light steps while the sound goes on.
  if (time <= time_max || max_distance <= 0) return;
  StepLights();
  time = 0;
}

void sc_sirena::Silence() {
  SetLight(light_num, false, 0);
  eng::AudioSource* source = audio_source.Get();
  if (source && source->is_playing()) source->Stop();
}

// The lit light passes to the next one while the camera is near; far away all stay dark.
void sc_sirena::StepLights() {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera || lights.empty()) return;
  const float d = eng::Vector3::Distance(transform().position(), camera->transform().position());
  // Darkening comes before the distance test, so the lit light also goes out when the camera has
  // moved away.
  SetLight(light_num, false, 0);
  if (d >= static_cast<float>(max_distance)) return;
  // The index wraps round: three lights run 0, 1, 2, 0. While the camera is far it stays where it
  // was.
  light_num = (light_num + 1) % static_cast<int>(lights.size());
  SetLight(light_num, true, Brightness(d));
}

void sc_sirena::SetLight(int index, bool on, float brightness) {
  // Silence calls this without looking at the list, and `light_num` can be set from outside, so an
  // empty list or a stray index has to be harmless here.
  if (index < 0 || index >= static_cast<int>(lights.size())) return;
  eng::LensFlare* light = lights[static_cast<size_t>(index)].Get();
  if (!light) return;
  if (light->enabled() != on) light->set_enabled(on);
  if (on) light->brightness = brightness;
}

float sc_sirena::Brightness(float distance) {
  if (distance <= 0) return 1;
  // At distance 4 this is 1 / (0.5 * 4) = 0.5. Up to 2 it stays at full brightness, and from 40 on
  // it holds at 0.05.
  return std::clamp(1 / (kBrightnessScale * distance), kMinBrightness, 1.0f);
}

void sc_sirena::Reflect(eng::TypeBuilder<sc_sirena>& t) {
  t.Field("sound", &sc_sirena::sound);
  t.Field("lights", &sc_sirena::lights);
  t.Field("play", &sc_sirena::play);
  t.Field("time_max", &sc_sirena::time_max);
  t.Field("audio_source", &sc_sirena::audio_source);
  t.Field("script_vehicle", &sc_sirena::script_vehicle);
  t.Field("light_num", &sc_sirena::light_num);
  t.Field("max_distance", &sc_sirena::max_distance);
  t.Field("time", &sc_sirena::time);
}
