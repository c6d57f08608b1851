// 40 cars driving with their controllers, headless: time per frame of the controllers and the
// physics (10 wheel substeps).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"

static void BM_FortyCarsDriving(benchmark::State& state) {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterAudioTypes();
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(5);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  rt->MakeCurrent();
  std::string objects =
      R"({"template": "game/Game"}, {"name": "Ground", "position": [0, -0.5, 0], "components": [
         {"type": "BoxCollider", "fields": {"size": [4000, 1, 4000]}}]})";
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
    if (control && !control->wheels.empty() && control->wheels[0].collider) {
      control->wheels[0].collider->ConfigureVehicleSubsteps(1000, 10, 10);
    }
  }
  rt.Step(30);
  int frame = 0;
  for (auto _ : state) {
    for (sc_vehicle* car : cars) {
      car->throttle = 1;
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
BENCHMARK(BM_FortyCarsDriving)->Unit(benchmark::kMillisecond)->MinTime(2);
