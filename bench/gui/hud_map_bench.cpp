// One frame of the radar and the minimap markers in a team map, headless: 32 characters with
// their radar icons and markers, 40 vehicles and 20 places with markers and edge arrows (target:
// under 0.3 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_minimap.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kVehicles = 40;
constexpr int kPlaces = 20;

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
  rt.Step(200, 0.02f);
  auto* net = rt->FindObjectOfType<sc_net_work>();
  if (!net) {
    state.SkipWithError("no game manager");
    return;
  }
  for (int i = 0; i < kVehicles + kPlaces; ++i) {
    eng::Object* target = rt.CreateObject("target");
    target->transform().set_position({static_cast<float>(i % 10) * 30, 0, static_cast<float>(i) * 8});
    net->CreateMMIcon(sc_net_work::EnumMMIcon::arrow_green, target, true, true, false, false);
  }
  rt.Step(2, 0.02f);
  std::vector<eng::Behaviour*> late, update;
  Collect<sc_radar>(rt.runtime(), &late);
  Collect<sc_radar_icon_man>(rt.runtime(), &late);
  Collect<sc_radar_icon>(rt.runtime(), &late);
  Collect<sc_minimap>(rt.runtime(), &late);
  Collect<sc_mp_icon>(rt.runtime(), &update);
  for (auto _ : state) {
    for (eng::Behaviour* b : update) b->Update();
    for (eng::Behaviour* b : late) b->LateUpdate();
  }
  state.counters["radar_icons"] = static_cast<double>(late.size());
  state.counters["markers"] = static_cast<double>(update.size());
}
BENCHMARK(BM_RadarAndMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
