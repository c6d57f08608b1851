#pragma once
// The police pilot role: a computer-controlled character that takes the police helicopter it is
// handed and gives the helicopter's AI pilot its targets: it chases a character wanted badly
// enough (or wanted while flying), circling near it, and patrols the map without one. The turret
// fire of the role is not built yet.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

class WorldAssets;
class sc_helicopter_bot;
class sc_man;
class sc_vehicle;

class sc_pilot_cop : public eng::Behaviour {
  ENG_TYPE(sc_pilot_cop, eng::Behaviour)

 public:
  static constexpr float kSitDelay = 1.01f;
  static constexpr float kFirstChaseSearch = 10;
  static constexpr float kNear = 30;
  static constexpr float kCircleEvery = 10;
  static constexpr int kCircleSpread = 40;
  static constexpr int kPatrolSide = 1000;
  static constexpr float kPatrolHeight = 10;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_man> enemy;
  eng::Ref<sc_man> all_enemy;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<sc_helicopter_bot> script_helicopter_bot;
  bool fire = false;
  float target_timer = 0;
  float target_timer_max = 0;
  float fire_timer = 0;

  void Start() override;
  void Update() override;

  void SitVehicle();
  void FindAllEnemy();

  // A living character wanted above level 2, or wanted at all while it flies a helicopter.
  static bool IsTarget(const sc_man& man);

  static void Reflect(eng::TypeBuilder<sc_pilot_cop>& t);

 private:
  bool Flying() const;
  void Chase(sc_helicopter_bot& pilot, const sc_man& chased, float dt);
  void Patrol(sc_helicopter_bot& pilot, float dt);
};
