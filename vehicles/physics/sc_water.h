#pragma once
// A water volume: a trigger over a body of water whose surface is the height of its own object.
// Every physics step it lifts the rigid bodies inside, brakes fast ones and tells characters,
// animals and vehicles that they swim; a body entering it splashes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

namespace eng {
class Rigidbody;
}

class sc_water : public eng::Behaviour {
  ENG_TYPE(sc_water, eng::Behaviour)

 public:
  static constexpr float kMaxLiftPerStep = 10000;
  static constexpr float kBrakeSpeed = 2;
  static constexpr float kBrakeFactor = 0.98f;

  float force = 100;
  float max_force = 1;
  float water_line = 3;
  float water_line_force = 0.1f;
  float water_line_max_force = 0.1f;
  std::vector<eng::AudioClip*> sound_hit;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

  // The lift of one physics step for a body of `mass` whose centre of mass lies `depth` metres
  // under the surface, and the upward speed above which it gets none.
  struct Lift {
    float force = 0;
    float speed_cap = 0;
  };
  Lift LiftAt(float depth, float mass, float dt) const;

  // The body a collider floats: its own object's, else its root object's; null for neither.
  static eng::Rigidbody* BodyOf(const eng::Collider& collider);

  static void Reflect(eng::TypeBuilder<sc_water>& t);

 private:
  bool Treats(const eng::Collider& collider) const;
  void TellSwimming(eng::Object& body_object) const;
};
