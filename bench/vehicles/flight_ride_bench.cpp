// 10 helicopters flying and 20 motorbikes riding headless: time per frame of their controllers
// and the physics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/vehicles/vehicle_world.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"

// Loads a generated scene of ground, helicopters and motorbikes, starts every engine and times
// single frames while all of them drive in circles. The scene is assembled as JSON text: each
// vehicle is appended with a leading comma, so the ground objects must come first. Controls are
// written again before each timed frame, and the speeds reported afterwards show whether the
// vehicles were really moving.
static void BM_TenHelicoptersTwentyBikes(benchmark::State& state) {
  eng::test::TestRuntime rt(5);
  bench_vehicles::SetUpVehicleWorld(rt);
  std::string objects = bench_vehicles::GroundObjects(4000);
  for (int i = 0; i < 10; ++i) {
    objects += R"(, {"template": "vehicles/HeliCivil", "position": [)" +
               std::to_string(i * 20) + ", 0.1, -60]}";
  }
  for (int i = 0; i < 20; ++i) {
    // Two rows of ten: bike 13 stands at x = 18, z = 30.
    objects += R"(, {"template": "vehicles/BikeSport", "position": [)" +
               std::to_string((i % 10) * 6) + ", 0.5, " + std::to_string((i / 10) * 30) + "]}";
  }
  if (!rt.LoadScene(R"({"format": 1, "objects": [)" + objects + "]}")) {
    state.SkipWithError("scene");
    return;
  }
  rt.Step(2);
  std::vector<sc_vehicle*> vehicles;
  rt->FindObjectsOfType(vehicles);
  for (sc_vehicle* v : vehicles) {
    v->EngineStart();
    // A helicopter without an audio source skips this branch and keeps its own height too.
    if (v->type == sc_vehicle::EnumVehicleType::helicopter && v->audio_source) {
      v->audio_source->pitch = 0.95f;  // past the spin-up
      v->height = 40;
    }
  }
  // Untimed frames between starting the engines and the first throttle and steer input.
  rt.Step(30);
  for (auto _ : state) {
    // All go round in circles over the ground; the helicopters never run dry.
    for (sc_vehicle* v : vehicles) {
      const bool air = v->type == sc_vehicle::EnumVehicleType::helicopter;
      v->throttle = air ? 0.5f : 1;
      v->steer = 0.4f;
      // Refilled every frame, so the load does not depend on how many iterations the library
      // chooses.
      if (air) v->gas = v->gas_max;
    }
    rt.Step(1);
  }
  state.counters["vehicles"] = static_cast<double>(vehicles.size());
  float flying = 0, riding = 0, fastest = 0;
  for (const sc_vehicle* v : vehicles) {
    // Speed at the last frame, not an average over the run.
    const float s = v->velocity.Magnitude();
    fastest = std::max(fastest, s);
    (v->type == sc_vehicle::EnumVehicleType::helicopter ? flying : riding) += s;
  }
  // The divisors are the numbers spawned, so a missing vehicle pulls the mean down: nine
  // helicopters at 20 would report 18.
  state.counters["helicopter_mean_speed_ms"] = flying / 10;
  state.counters["bike_mean_speed_ms"] = riding / 20;
  state.counters["fastest_ms"] = fastest;
}
BENCHMARK(BM_TenHelicoptersTwentyBikes)->Unit(benchmark::kMillisecond)->MinTime(2);
