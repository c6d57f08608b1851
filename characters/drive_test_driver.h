#pragma once
// A scripted driver for the drive test: plays a list of timed input steps into its vehicle and
// logs speed, gear and engine revolutions at an interval, so that the car's behaviour can be
// watched or measured headless.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class sc_man;
class sc_player;
class sc_vehicle;

class DriveStep {
  ENG_RECORD(DriveStep)

 public:
  float duration = 1;
  float throttle = 0;
  float steer = 0;
  bool brake = false;
  bool shift = false;

  static void Reflect(eng::TypeBuilder<DriveStep>& t);
};

class drive_test_driver : public eng::Behaviour {
  ENG_TYPE(drive_test_driver, eng::Behaviour)

 public:
  eng::Ref<sc_vehicle> vehicle;
  // Seated as the local player's character so that the car runs with full detail.
  eng::Ref<sc_man> driver;
  // Made the registry's local player when it has none.
  eng::Ref<sc_player> player;
  std::vector<DriveStep> steps;
  bool loop = true;
  float log_interval = 1;
  float timer = 0;
  float log_timer = 0;
  int step = 0;
  // Highest speed reached, m/s.
  float top_speed = 0;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<drive_test_driver>& t);

 private:
  void Apply(const DriveStep& s) const;
  void Log() const;
};
