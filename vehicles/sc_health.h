#pragma once
// The floating health bar above a vehicle: a bar scaled by the health fraction, facing the
// camera, and the last loss shown as a number for a few seconds.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class TextMesh;
}
class WorldAssets;

class sc_health : public eng::Behaviour {
  ENG_TYPE(sc_health, eng::Behaviour)

 public:
  static constexpr float kNumberSeconds = 3;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<eng::Object> health_bar;
  eng::Ref<eng::TextMesh> text_mesh;
  int health = 1000;
  int health_max = 1000;
  int health_old = 0;
  float timer = 0;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_health>& t);

 private:
  void UpdateBar() const;
  void UpdateNumber(float dt);
  void ShowNumber(bool show) const;
};
