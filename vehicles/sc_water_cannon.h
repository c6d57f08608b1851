#pragma once
// The fire engine's water cannon: while the vehicle's gun is asked to fire, it sprays water from
// its nozzle towards the gun's aim point, and the water-jet hit rule puts out the fire it hits.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace eng
class sc_vehicle;

class sc_water_cannon : public eng::Behaviour {
  ENG_TYPE(sc_water_cannon, eng::Behaviour)

 public:
  // Power taken from a fire per second of water.
  float damage = 40;
  // Seconds between two jets: each jet carries the water of that time, so that a peer that
  // does not own the fire sends its owner a few messages a second, not one a frame.
  float jet_interval = 0.2f;
  float jet_timer = 0;
  eng::Ref<sc_vehicle> script_vehicle;
  // Where the water leaves; the vehicle itself when unset.
  eng::Ref<eng::Transform> nozzle;
  eng::Ref<eng::ParticleSystem> water;
  eng::Ref<eng::AudioSource> audio_source;
  bool spraying = false;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_water_cannon>& t);

 private:
  void Spray(bool on);
  void Aim(const eng::Vector3& target);
};
