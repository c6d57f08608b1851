#pragma once
// The AI driver of a car or motorbike whose driver seat holds a computer-controlled character.
// It writes the vehicle's steering, throttle and brake every frame to drive to a target point,
// along an explicit route or a navigation-mesh path, or after a followed character; it brakes
// before sharp bends, reverses when it is stuck and, racing, steers round what its side rays see.
// Its fuel never runs out. It runs only on the peer that simulates the vehicle.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh.h"
#include "vehicles/vehicle_driver.h"

namespace eng {
class Transform;
}
class WorldAssets;
class sc_man;
class sc_vehicle;

class sc_vehicle_bot : public VehicleDriver {
  ENG_TYPE(sc_vehicle_bot, VehicleDriver)

 public:
  static constexpr int kWalkableMask = 1;
  static constexpr float kNavSearch = 100;
  static constexpr float kTurnDivisor = 40;
  static constexpr float kSteerRate = 10;
  static constexpr float kBackSteerRate = 5;
  static constexpr float kCrawlSpeed = 5;
  static constexpr float kStuckSeconds = 5;
  static constexpr float kReverseSeconds = 1.5f;
  static constexpr float kBendSpeed = 15;
  static constexpr float kBendLook = 30;
  static constexpr float kBendDegrees = 35;
  static constexpr float kSpeedFactor = 2.7f;
  static constexpr float kFollowKeepsDriving = 5;
  static constexpr float kRacerCheckSeconds = 0.5f;
  static constexpr int kRefuelBelow = 9;

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_man> target_man;
  bool target = false;
  bool nav_mesh = false;
  eng::Vector3 target_position;
  // Explicit route points; `restart` makes the route loop.
  std::vector<eng::Ref<eng::Transform>> point_transform;
  bool restart = false;
  int point_transform_index = 0;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::NavMeshPath path;
  int point = 0;
  eng::Vector3 point_position;
  eng::Vector3 old_target_position;
  bool back_speed = false;
  int back_steer = 0;
  bool collision_right = false;
  bool collision_left = false;
  float stop_distance = 20;
  float target_distance = 0;
  float bs_timer = 0;
  float collision_timer = 0;
  float racer_timer = 0;

  sc_vehicle_bot() {
    max_speed = 200;
    throttle = 1;
  }

  void Update() override;

  // A new order; with `_navmesh` the path to the target is planned at once. `_go` does not
  // change the driving.
  void GoToTarget(bool _go, eng::Vector3 _position, float _throttle, int _max_speed, sc_man* _man,
                  bool _navmesh, bool _racer);
  void SetTransformPoints(const std::vector<eng::Ref<eng::Transform>>& _points, bool _restart);
  void ClearTransformPoints();
  // Once per driver: racing style, three times the speed cap, full throttle.
  void Racer();
  // The order has brought the vehicle to its target: within the stop distance and at rest.
  bool Arrived() const;
  // Removes the vehicle's navigation agent, then this component.
  void Dellete();

  static void Reflect(eng::TypeBuilder<sc_vehicle_bot>& t);

 private:
  sc_vehicle* Vehicle();
  bool DriverAlive(const sc_vehicle& v) const;
  float Speed(const sc_vehicle& v) const;
  void Follow();
  eng::Vector3 SteeringPoint() const;
  float SteerTarget(const eng::Vector3& to) const;
  float BendAngle() const;
  void SteerToward(sc_vehicle& v, float s, float rate, float dt) const;
  void Brake(sc_vehicle& v) const;
  void Drive(sc_vehicle& v, float dt);
  void DriveOn(sc_vehicle& v, float s, float dp, float dt);
  void ThrottleRule(sc_vehicle& v) const;
  void StuckCheck(float speed, float dt);
  void Reverse(sc_vehicle& v, float dt);
  void AdvanceRoute(sc_vehicle& v, float s, float dt);
  void Avoid(sc_vehicle& v, float dt);
  bool SideRayHits(const eng::Transform& from, float length) const;
  void PlanPath();
  bool PathTo(const eng::Vector3& goal, eng::NavMeshPath* out) const;
  static void Refuel(sc_vehicle& v);
};
