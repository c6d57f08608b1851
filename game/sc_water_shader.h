#pragma once
// Animated water: two textured layers whose colour and normal map drift in opposite directions,
// each layer along its own direction, from a random start.
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace eng {
class MeshRenderer;
}

class sc_water_shader : public eng::Behaviour {
  ENG_TYPE(sc_water_shader, eng::Behaviour)

 public:
  static constexpr float kStartSpread = 10;
  static constexpr float kDrift = 0.7f;

  eng::Vector2 direction_bump_1, direction_bump_2;
  float speed = 1;
  eng::Ref<eng::MeshRenderer> mat_bumped_1, mat_bumped_2;
  eng::Vector2 bump_direction_1, bump_direction_2;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_water_shader>& t);

 private:
  void Drift(eng::Vector2& offset, const eng::Vector2& direction, eng::MeshRenderer* layer,
             float dt) const;
  eng::Vector2 RandomOffset();

  // Its own draws, so that a scene's water leaves the game's random sequence alone.
  eng::Random random_{0x3a7e5u};
};
