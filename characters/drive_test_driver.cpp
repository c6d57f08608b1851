/*
 * Feeds timed steps of steering, throttle and brake to a vehicle and records how it moves. Start
 * settles the vehicle, the driver and the player and starts the engine; Update then advances
 * through `steps`, has Apply write the current inputs, and calls Log at the interval. Apply and
 * Log use `vehicle` unchecked and rely on Update returning early without one.
 */
#include "characters/drive_test_driver.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

void DriveStep::Reflect(eng::TypeBuilder<DriveStep>& t) {
  t.Field("duration", &DriveStep::duration);
  t.Field("throttle", &DriveStep::throttle);
  t.Field("steer", &DriveStep::steer);
  t.Field("brake", &DriveStep::brake);
  t.Field("shift", &DriveStep::shift);
}

void drive_test_driver::Start() {
  if (!vehicle) vehicle = GetComponent<sc_vehicle>();
  if (!vehicle) {
    eng::Log::Warn("drive_test_driver: no vehicle to drive");
    return;
  }
  if (driver) driver->script_vehicle = vehicle;
  WorldAssets* game = vehicle->script_game.Get();
  if (game && player && !game->script_player) {
    game->script_player = player;
    if (!player->script_man) player->script_man = driver;
  }
  vehicle->EngineStart();
}

void drive_test_driver::Apply(const DriveStep& s) const {
  sc_vehicle& v = *vehicle;
  v.steer = s.steer;
  v.shift = s.shift;
  // A braking step does not write `throttle`; any other step clears the brake flag before driving.
  if (s.brake) {
    v.Brake(1);
  } else {
    v.brake = false;
    v.throttle = s.throttle;
  }
}

void drive_test_driver::Update() {
  if (!vehicle || steps.empty()) return;
  const float dt = runtime().time().delta_time();
  timer += dt;
  // A loop, so that a long frame can pass several steps, with the remainder carried over:
  // durations 1 and 0.5 with the timer at 1.6 leave 0.1 for the third step.
  while (step < static_cast<int>(steps.size()) &&
         timer >= steps[static_cast<size_t>(step)].duration) {
    timer -= steps[static_cast<size_t>(step)].duration;
    ++step;
    if (step >= static_cast<int>(steps.size()) && loop) step = 0;
  }
  if (step < static_cast<int>(steps.size())) {
    Apply(steps[static_cast<size_t>(step)]);
  } else {
    // After the last step, without `loop`, a default step lets the car coast with no throttle,
    // steering or brake.
    Apply(DriveStep{});
  }
  top_speed = std::max(top_speed, vehicle->velocity.Magnitude());
  log_timer += dt;
  if (log_interval > 0 && log_timer >= log_interval) {
    // Subtracting instead of zeroing keeps the overshoot, so log times do not drift.
    log_timer -= log_interval;
    Log();
  }
}

void drive_test_driver::Log() const {
  const sc_vehicle& v = *vehicle;
  const eng::Vector3 p = v.transform().position();
  eng::Log::Info("drive t=", runtime().time().time(), " step=", step,
                 " speed_kmh=", v.velocity.Magnitude() * 3.6f, " forward_ms=", v.net_speed,
                 " gear=", v.gear, " rpm=", v.rpm, " engine=", static_cast<int>(v.engine),
                 " pos=", p.x, ",", p.y, ",", p.z, " up_y=", v.transform().up().y,
                 " health=", v.health);
}

void drive_test_driver::Reflect(eng::TypeBuilder<drive_test_driver>& t) {
  t.Field("vehicle", &drive_test_driver::vehicle);
  t.Field("driver", &drive_test_driver::driver);
  t.Field("player", &drive_test_driver::player);
  t.Field("steps", &drive_test_driver::steps);
  t.Field("loop", &drive_test_driver::loop);
  t.Field("log_interval", &drive_test_driver::log_interval);
}
