// One frame of the radar and the minimap markers in a team map, headless: 32 participants'
// characters with their radar icons and markers, and 60 markers with edge arrows standing for 40
// vehicles and 20 places (target: under 0.3 ms). And the draw calls the City's minimap camera adds to a frame, counted on a
// renderer that takes the batches software GL would draw.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_server.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_minimap.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

// Measures the map HUD in two ways: BM_RadarAndMarkers times the radar and marker components
// alone, and BM_MinimapDrawCalls steps a whole scene and compares draw calls with the minimap on
// and off. Both load a scene, let it run, then add targets through CreateMMIcon and step again
// before measuring. The first calls the components' methods directly, while the second goes
// through the runtime so that the renderer's statistics are refreshed.
constexpr size_t kCharacters = 32;
constexpr int kVehicles = 40;
constexpr int kPlaces = 20;

// Appends to the list without clearing it, so several types can share one list, and the order of
// the Collect calls becomes the order in which the components are run.
template <class T>
void Collect(eng::Runtime& rt, std::vector<eng::Behaviour*>* out) {
  std::vector<T*> found;
  rt.FindObjectsOfType(found);
  for (T* c : found) out->push_back(c);
}

void BM_RadarAndMarkers(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  rt->AddSubsystem(std::make_unique<eng::InputSystem>());
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt.settings().SetInt("bot_count", 31);
  rt.LoadSceneFile("Yard");
  rt.Step(2, 0.02f);
  auto* net = rt->FindObjectOfType<sc_net_work>();
  if (!net) {
    // SkipWithError does not leave the function, so the return is needed to keep the null net from
    // being used below.
    state.SkipWithError("no game manager");
    return;
  }
  // The map keeps names in reserve for players who join; the benchmark takes them all.
  net->max_bots = 0;
  // The player count is read once, at the start. With 20 players present, AddBot is called 12
  // times, for n from 20 to 31.
  for (size_t n = net->player_info.size(); n < kCharacters; ++n) net->AddBot(false);
  rt.Step(200, 0.02f);
  for (int i = 0; i < kVehicles + kPlaces; ++i) {
    eng::Object* target = rt.CreateObject("target");
    // Spreads the targets over ten columns: target 59 lands at x 270, z 472.
    target->transform().set_position({static_cast<float>(i % 10) * 30, 0, static_cast<float>(i) * 8});
    net->CreateMMIcon(sc_net_work::EnumMMIcon::arrow_green, target, true, true, false, false);
  }
  rt.Step(2, 0.02f);
  // Collected after the last Step, so components created while the scene settled are included. The
  // two lists keep apart the components driven by Update and those driven by LateUpdate.
  std::vector<eng::Behaviour*> late, update;
  Collect<sc_radar>(rt.runtime(), &late);
  Collect<sc_radar_icon_man>(rt.runtime(), &late);
  Collect<sc_radar_icon>(rt.runtime(), &late);
  Collect<sc_minimap>(rt.runtime(), &late);
  Collect<sc_mp_icon>(rt.runtime(), &update);
  for (auto _ : state) {
    // All Updates run before the first LateUpdate. The runtime is not stepped here, so the rest of
    // the scene stays out of the timing.
    for (eng::Behaviour* b : update) b->Update();
    for (eng::Behaviour* b : late) b->LateUpdate();
  }
  const WorldAssets* game = WorldAssets::Find();
  state.counters["characters"] = game ? static_cast<double>(game->man.size()) : 0;
  state.counters["radar_icons"] = static_cast<double>(late.size());
  state.counters["markers"] = static_cast<double>(update.size());
}
BENCHMARK(BM_RadarAndMarkers)->Unit(benchmark::kMicrosecond);

// Mean draw calls of `frames` frames.
double MeanDrawCalls(eng::test::TestRuntime& rt, const eng::RenderServer& render, int frames) {
  int64_t sum = 0;
  for (int i = 0; i < frames; ++i) {
    rt.Step(1, 0.02f);
    // The statistics are read after each step, so each frame adds its own figure. A sum of 2430
    // over 20 frames gives 121.5; the cast in the return keeps the fraction.
    sum += render.stats().draw_calls;
  }
  return static_cast<double>(sum) / frames;
}

void BM_MinimapDrawCalls(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  rt->AddSubsystem(std::make_unique<eng::InputSystem>());
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  auto* render = rt->AddSubsystem(
      std::make_unique<eng::RenderServer>(std::make_unique<eng::NullBackend>(true)));
  rt.settings().SetInt("bot_count", 31);
  rt.LoadSceneFile("City");
  rt.Step(100, 0.02f);
  auto* net = rt->FindObjectOfType<sc_net_work>();
  auto* minimap = rt->FindObjectOfType<sc_minimap>();
  // Nulls pass down the chain, so the one check below covers all four pointers: a non-null windows
  // implies net, and a non-null camera implies minimap.
  WindowOpener* windows = net ? net->script_windows.Get() : nullptr;
  eng::Camera* camera = minimap ? minimap->main_camera.Get() : nullptr;
  if (!windows || !camera) {
    state.SkipWithError("no game manager, window manager or minimap");
    return;
  }
  windows->OpenWindow(0);
  for (int i = 0; i < kPlaces; ++i) {
    eng::Object* target = rt.CreateObject("place");
    target->transform().set_position({static_cast<float>(i % 5) * 40, 0, static_cast<float>(i) * 12});
    net->CreateMMIcon(sc_net_work::EnumMMIcon::arrow_green, target, true, true, false, false);
  }
  rt.Step(5, 0.02f);
  for (auto _ : state) rt.Step(1, 0.02f);
  // Must be taken while the minimap and its camera are still enabled, because the second mean is
  // the baseline. Means of 150 and 110 would report 40 draw calls for the minimap.
  const double with = MeanDrawCalls(rt, *render, 20);
  minimap->set_enabled(false);
  camera->set_enabled(false);
  const double without = MeanDrawCalls(rt, *render, 20);
  const WorldAssets* game = WorldAssets::Find();
  state.counters["draw_calls"] = with;
  state.counters["minimap_draw_calls"] = with - without;
  state.counters["vehicles"] = game ? static_cast<double>(game->vehicle.size()) : 0;
}
// The fixed count makes the scene advance by the same 20 steps before the draw calls are counted,
// however fast the machine is.
BENCHMARK(BM_MinimapDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
