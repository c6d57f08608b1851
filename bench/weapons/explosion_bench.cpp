// Twenty blasts in one frame in the generated City among 32 characters and 40 cars, headless:
// the cost of that frame (creation, the blasts' damage and pushes, the visual effects).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/sc_man.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kCharacters = 32;
constexpr int kCars = 40;
constexpr int kBlasts = 20;

// All iterations share one City: it is filled once, off the clock, and the wrecking effects of
// earlier blasts, such as cars pushed away, carry over into later frames.
void BM_TwentyBlastsInTheCity(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(11);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  rt->MakeCurrent();
  // Set before the scene loads, so its objects find these values when they start.
  rt.settings().SetInt("multyplayer", 0);
  rt.settings().SetInt("bot_count", 0);
  if (!rt.LoadSceneFile("City")) {
    state.SkipWithError("City");
    return;
  }
  rt.Step(10, kDt);
  sc_game* game = sc_game::Find();
  sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  // An empty `vehicle_res` must stop here, since its size is the divisor that picks the vehicle
  // kind below.
  if (!game || !net || net->vehicle_res.empty()) {
    state.SkipWithError("registry");
    return;
  }
  auto& random = rt->random();
  auto spot = [&] { return eng::Vector3{random.Range(-40.0f, 40.0f), 0.1f, random.Range(-40.0f, 40.0f)}; };
  // Characters the City brought along count toward the 32. The loop ends only through `game->man`
  // growing, and each spawn is followed by a step.
  while (static_cast<int>(game->man.size()) < kCharacters) {
    rt->Instantiate("characters/man_north", spot(), eng::Quaternion::Identity());
    rt.Step(1, kDt);
  }
  while (static_cast<int>(game->vehicle.size()) < kCars) {
    // Cycles through the kinds by the number of cars present: with 3 kinds and 7 cars, the next is
    // kind 1.
    const int kind = static_cast<int>(game->vehicle.size() % net->vehicle_res.size());
    net->SpawnVehiclePos(kind, spot() + eng::Vector3::Up(), {});
  }
  rt.Step(5, kDt);
  std::vector<eng::Vector3> blasts;
  // The points are drawn once, so every iteration sets off its blasts at the same places, 1.1 m
  // up.
  for (int i = 0; i < kBlasts; ++i) blasts.push_back(spot() + eng::Vector3::Up());
  for (auto _ : state) {
    state.PauseTiming();
    for (const eng::Ref<sc_man>& man : game->man) {
      // Refilled off the clock before each frame, so that damage does not add up over the 30
      // iterations and thin out the crowd.
      if (man) man->health = 1 << 30;
    }
    for (const eng::Ref<sc_vehicle>& car : game->vehicle) {
      if (car) car->health = 1 << 30;
    }
    state.ResumeTiming();
    if (state.range(0) != 0) {
      for (const eng::Vector3& at : blasts) game->CreateExplosion(1, at, 8, 100, 2000, nullptr, 0);
    }
    rt.Step(1, kDt);
  }
  // Read after the last frame, so these counters show how many were left at the end.
  state.counters["characters"] = static_cast<double>(game->man.size());
  state.counters["cars"] = static_cast<double>(game->vehicle.size());
}
// Argument 0: the same frame without blasts, the City's own cost; 1: twenty blasts.
BENCHMARK(BM_TwentyBlastsInTheCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
