#pragma once
// The AI driver of a car or motorbike. Only what the seats and the driving controls use so far:
// its target and speed settings, and its removal when the player takes the wheel.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "vehicles/vehicle_driver.h"

class WorldAssets;
class sc_man;

class sc_vehicle_bot : public VehicleDriver {
  ENG_TYPE(sc_vehicle_bot, VehicleDriver)

 public:
  eng::Ref<WorldAssets> script_game;
  // The target given by GoToTarget.
  bool go = false;
  bool has_target = false;
  bool navmesh = false;
  eng::Vector3 target_position;
  eng::Ref<sc_man> target_man;

  // Removes the vehicle's navigation agent, then this component.
  void Dellete();
  void GoToTarget(bool _go, eng::Vector3 _position, float _throttle, int _max_speed, sc_man* _man,
                  bool _navmesh, bool _racer);

  static void Reflect(eng::TypeBuilder<sc_vehicle_bot>& t);
};
