#pragma once
// Moves its object along the navigation mesh toward a destination, avoiding other agents.
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace eng {

class NavigationSystem;

class NavMeshAgent final : public Behaviour {
  ENG_TYPE(NavMeshAgent, Behaviour)

 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angular_speed = 120;  // degrees per second
  float stopping_distance = 0;
  bool auto_braking = true;
  float radius = 0.5f;
  float height = 2;
  float base_offset = 0;
  bool update_position = true;
  bool update_rotation = true;
  int area_mask = -1;

  // False when the target has no mesh near it or the agent is off the mesh.
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  void ResetPath();
  bool is_stopped() const { return stopped_; }
  void set_is_stopped(bool stopped) { stopped_ = stopped; }
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  bool has_path() const;
  bool path_pending() const;
  // Along the path to its end; infinity while the path is pending.
  float remaining_distance() const;
  Vector3 velocity() const;
  // The next corner of the path.
  Vector3 steering_target() const;
  bool is_on_nav_mesh() const { return index_ >= 0; }
  // Moves the agent to the mesh point nearest `position`, dropping its path.
  bool Warp(const Vector3& position);

  static void Reflect(TypeBuilder<NavMeshAgent>& t);
  void OnEnable() override;
  void OnDisable() override;

  // Called by the navigation service.
  void Place(NavigationSystem& nav);
  void Unplace(NavigationSystem& nav);
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);

 private:
  NavigationSystem* nav() const;
  void PushParams();
  float EndDistance(bool* known) const;

  int index_ = -1;
  Vector3 destination_;
  bool has_destination_ = false;
  bool stopped_ = false;
};

}  // namespace eng
