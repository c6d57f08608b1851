#pragma once
// An older, simpler brain: it walks the walking nodes of the node graph with a navigation agent,
// takes the nearest character of another `team` in sight as its enemy and keeps its weapon
// aimed at it, without shooting. Nothing attaches it; a character template may carry it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class NavMeshAgent;
}
class WorldAssets;
class sc_man;
class sc_path_point;

class sc_bot : public eng::Behaviour {
  ENG_TYPE(sc_bot, eng::Behaviour)

 public:
  static constexpr float kPointSearch = 500;
  static constexpr float kEnemySearch = 100;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_man> script_man;
  eng::Ref<eng::NavMeshAgent> nav_mesh_agent;
  eng::Ref<sc_man> enemy;
  eng::Ref<sc_path_point> path_point;
  eng::Ref<sc_path_point> old_path_point;
  bool go_fire = false;
  bool target = false;
  eng::Vector3 target_angle;
  eng::Vector3 target_position;
  float target_distance = 0;
  float move_timer = 0;
  float move_timer_max = 0;
  float go_fire_tiimer = 0;

  void Start() override;
  void Update() override;

  void FindEnemy();
  void FindNearPoint();
  void AddWeapon();
  void NextPoint();
  void SetPoint(sc_path_point* _point);
  void GoFire();

  static void Reflect(eng::TypeBuilder<sc_bot>& t);

 private:
  bool Dead() const;
  void KeepKinematic();
  bool Sees(const sc_man& other) const;
  void Aim(sc_man& man, eng::NavMeshAgent* agent);
  void FollowPoint(sc_man& man, eng::NavMeshAgent* agent);
  void DodgeTimer(float dt);
};
