// Driving figures of the car templates, and 40 cars driving headless: time per frame of the
// controllers and the physics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/vehicles/vehicle_world.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"

// Builds the ground and all the Sedans as one scene string, starts the engines and lets the cars
// settle before the timed loop. An iteration then sets every car's inputs and advances the world
// by a single step, so the reported time is that of one frame. A scene that fails to load ends the
// run with an error instead of a figure.
static void BM_FortyCarsDriving(benchmark::State& state) {
  eng::test::TestRuntime rt(5);
  bench_vehicles::SetUpVehicleWorld(rt);
  std::string objects = bench_vehicles::GroundObjects(4000);
  // Eight cars to a row, 8 m apart, with rows 20 m apart: car 13 gets column 5 and row 1, so x =
  // 40 and z = 20.
  for (int i = 0; i < 40; ++i) {
    objects += R"(, {"template": "vehicles/Sedan", "position": [)" + std::to_string((i % 8) * 8) +
               ", 0.6, " + std::to_string((i / 8) * 20) + "]}";
  }
  if (!rt.LoadScene(R"({"format": 1, "objects": [)" + objects + "]}")) {
    state.SkipWithError("scene");
    return;
  }
  rt.Step(2);
  std::vector<sc_vehicle*> cars;
  rt->FindObjectsOfType(cars);
  for (sc_vehicle* car : cars) {
    car->EngineStart();
    auto* control = car->GetComponent<VehicleControl>();
    // Argument 0: the wheels' own substeps, as in the game; otherwise that many at any speed.
    if (state.range(0) > 0 && control && !control->wheels.empty() && control->wheels[0].collider) {
      // The same count is passed for both sides of the speed threshold, so the value 1000 has no
      // influence on the result.
      control->wheels[0].collider->ConfigureVehicleSubsteps(1000, static_cast<int>(state.range(0)),
                                                            static_cast<int>(state.range(0)));
    }
  }
  rt.Step(30);
  int frame = 0;
  for (auto _ : state) {
    for (sc_vehicle* car : cars) {
      car->throttle = 1;
      // The steering changes sides every 100 frames: -0.3 for frames 0 to 99, 0.3 for 100 to 199,
      // and so on.
      car->steer = (frame / 100) % 2 ? 0.3f : -0.3f;
    }
    rt.Step(1);
    ++frame;
  }
  state.counters["cars"] = static_cast<double>(cars.size());
  float speed = 0;
  for (const sc_vehicle* car : cars) speed += car->velocity.Magnitude();
  state.counters["mean_speed_ms"] = cars.empty() ? 0 : speed / static_cast<float>(cars.size());
}
BENCHMARK(BM_FortyCarsDriving)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2);

namespace {

// A headless runtime with the registry, a flat ground and one car of `car` at rest.
struct Track {
  // `car` names both the template and the object looked up afterwards. On a failed load `ok` stays
  // false and `vehicle` null, so test `ok` before calling Kmh. The start at z = -3000 leaves 7000
  // m of ground up to the edge at z = 4000.
  explicit Track(const std::string& car) {
    bench_vehicles::SetUpVehicleWorld(rt);
    ok = rt.LoadScene(R"({"format": 1, "objects": [)" + bench_vehicles::GroundObjects(8000) +
                      R"(, {"template": "vehicles/)" + car +
                      R"(", "position": [0, 1, -3000]}]})");
    if (!ok) return;
    rt.Step(1);
    vehicle = rt->Find(car)->GetComponent<sc_vehicle>();
    vehicle->EngineStart();
    rt.Step(50);
  }
  float Kmh() const { return vehicle->velocity.Magnitude() * 3.6f; }

  eng::test::TestRuntime rt{11};
  bool ok = false;
  // Belongs to the scene inside `rt`, so it must not be used after the Track is gone.
  sc_vehicle* vehicle = nullptr;
};

constexpr float kDt = 0.02f;

}  // namespace

// Full throttle from rest: time to 100 km/h and the top speed after 60 s; then full brakes
// from 100 km/h (reached again from rest) and the distance to a stop.
static void BM_CarFigures(benchmark::State& state, const std::string& car) {
  for (auto _ : state) {
    // -1 remains in the counter when the car never reaches 100 km/h.
    float to_100 = -1, top = 0;
    {
      // The inner scope destroys this runtime before the braking run builds its own.
      Track t(car);
      if (!t.ok) {
        state.SkipWithError("scene");
        return;
      }
      t.vehicle->throttle = 1;
      for (int i = 1; i <= 3000; ++i) {
        t.rt.Step(1, kDt);
        // Records only the first step at or above 100 km/h: step 450 gives 9 s, to a precision of
        // one step.
        if (to_100 < 0 && t.Kmh() >= 100) to_100 = i * kDt;
        top = std::max(top, t.Kmh());
      }
    }
    Track s(car);
    s.vehicle->throttle = 1;
    // Gives up after 60 s, so a slower car brakes from whatever speed it has; `reached` reports
    // that speed.
    for (int i = 0; i < 3000 && s.Kmh() < 100; ++i) s.rt.Step(1, kDt);
    const float reached = s.Kmh();
    const eng::Vector3 from = s.vehicle->transform().position();
    s.vehicle->Brake(1);
    // Below 0.05 m/s counts as stopped, and 1500 steps cap the wait at 30 s.
    for (int i = 0; i < 1500 && s.vehicle->velocity.Magnitude() > 0.05f; ++i) s.rt.Step(1, kDt);
    state.counters["zero_to_100_s"] = to_100;
    state.counters["top_kmh"] = top;
    state.counters["brake_from_kmh"] = reached;
    state.counters["stop_m"] = (s.vehicle->transform().position() - from).Magnitude();
  }
}
// The figures are in the counters, in simulated time; the benchmark's own time is just what the
// simulation took to run.
BENCHMARK_CAPTURE(BM_CarFigures, Sports, std::string("Sports"))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_CarFigures, Sedan, std::string("Sedan"))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_CarFigures, Truck, std::string("Truck"))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
