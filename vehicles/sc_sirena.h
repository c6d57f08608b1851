#pragma once
// The siren of a police, fire or ambulance vehicle: while `play` is set a looping siren sound
// plays and a ring of flare lights flashes one light at a time, brighter the nearer the camera.
// `play` is switched by the driver's siren key, by city crews and by replication; the vehicle
// clears it when it is wrecked.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game_base/asset_paths.h"

namespace eng {
class AudioSource;
class LensFlare;
}  // namespace eng

class sc_vehicle;

class sc_sirena : public eng::Behaviour {
  ENG_TYPE(sc_sirena, eng::Behaviour)

 public:
  // Brightness of a light at distance d: 1 / (kBrightnessScale × d), within these bounds.
  static constexpr float kBrightnessScale = 0.5f;
  static constexpr float kMinBrightness = 0.05f;

  std::vector<AudioClipPath> sound;
  std::vector<eng::Ref<eng::LensFlare>> lights;
  bool play = false;
  float time_max = 0.3f;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<sc_vehicle> script_vehicle;
  int light_num = 0;
  // Camera distance beyond which the lights stay dark.
  int max_distance = 30;
  float time = 0;

  void Start() override;
  void Update() override;

  // Brightness of the lit light seen from `distance` metres.
  static float Brightness(float distance);

  static void Reflect(eng::TypeBuilder<sc_sirena>& t);

 private:
  void Silence();
  void StepLights();
  void SetLight(int index, bool on, float brightness);
};
