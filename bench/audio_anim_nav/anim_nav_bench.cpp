// Navmesh bake of a 1 km city block of 400 buildings, path queries across it, a crowd of 100
// agents, and 100 animators on a 20-bone rig.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/register_types.h"
#include "engine/anim/rig.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation_system.h"

namespace eng {
namespace {

// A 20 × 20 grid of buildings on 50 m lots: 30 m boxes of 10-40 m height, 20 m streets.
NavBakeInput City() {
  NavBakeInput in;
  in.AddGround(Bounds({500, 0, 500}, {1000, 0, 1000}));
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      // Heights run from 10 to 40 m and depend only on the lot, so each bake gets the same city:
      // lot (1, 2) gives 33 % 31 = 2, a 12 m building.
      const float h = 10 + static_cast<float>((i * 7 + j * 13) % 31);
      // Bounds takes a centre and a size. Lot 0 spans 10 to 40 m and lot 1 starts at 60, which
      // leaves a 20 m street centred on 50; the centre at h / 2 stands the box on the ground.
      in.AddBounds(Bounds({25.0f + 50 * i, h / 2, 25.0f + 50 * j}, {30, h, 30}));
    }
  }
  return in;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A high-water mark that never falls, in kilobytes on Linux.
  return usage.ru_maxrss;
}

// Baked on the first call and kept until exit, so the path and crowd runs share one bake.
const NavMeshData& SharedCity() {
  static std::unique_ptr<NavMeshData> city = NavMeshBuilder::Bake(City());
  return *city;
}

// Braces evaluate left to right, so x takes the first draw and z the second, whatever the
// compiler.
Vector3 StreetPoint(Random& r) {
  // Street crossings lie on multiples of 50 m.
  return {50.0f * r.Range(1, 20), 0, 50.0f * r.Range(1, 20)};
}

void BM_NavBakeCity(benchmark::State& state) {
  const NavBakeInput input = City();
  const long rss_before = PeakRssKb();
  NavMeshBuilder::Stats stats;
  for (auto _ : state) {
    auto data = NavMeshBuilder::Bake(input, {}, &stats);
    benchmark::DoNotOptimize(data);
  }
  state.counters["tiles"] = stats.tiles;
  state.counters["polygons"] = stats.polygons;
  state.counters["mesh_MB"] = static_cast<double>(stats.bytes) / (1 << 20);
  // Shows how far the bakes raised the process's peak; memory that fits under an earlier peak adds
  // nothing.
  state.counters["peak_rss_growth_MB"] = static_cast<double>(PeakRssKb() - rss_before) / 1024;
}
BENCHMARK(BM_NavBakeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavBakeCitySingleThread(benchmark::State& state) {
  const NavBakeInput input = City();
  NavBakeSettings settings;
  settings.threads = 1;
  for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Bake(input, settings));
}
BENCHMARK(BM_NavBakeCitySingleThread)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PathQueryAcrossCity(benchmark::State& state) {
  Runtime rt;
  auto* nav = rt.AddSubsystem(std::make_unique<NavigationSystem>());
  // SetNavMesh takes ownership, so the shared mesh is cloned by a save and a load, outside the
  // timing.
  auto copy = NavMeshData::Load(SharedCity().Save(), nullptr);
  nav->SetNavMesh(std::move(copy));
  Random r;
  // The fixed seed gives each repetition the same pairs of points.
  r.Seed(7);
  NavMeshPath path;
  int found = 0;
  for (auto _ : state) {
    const Vector3 a = StreetPoint(r);
    const Vector3 b = StreetPoint(r);
    found += nav->CalculatePath(a, b, NavMesh::AllAreas, &path) ? 1 : 0;
    path.ClearCorners();
  }
  state.counters["found_ratio"] = static_cast<double>(found) / state.iterations();
}
BENCHMARK(BM_PathQueryAcrossCity)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Crowd100Agents(benchmark::State& state) {
  Runtime rt;
  auto* nav = rt.AddSubsystem(std::make_unique<NavigationSystem>());
  nav->SetNavMesh(NavMeshData::Load(SharedCity().Save(), nullptr));
  Random r;
  r.Seed(3);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    Object* o = rt.active_scene().CreateObject("Agent");
    // The shift of up to 5 m spreads out agents that draw the same crossing and keeps them within
    // its 20 m street.
    o->transform().set_position(StreetPoint(r) + Vector3(r.Range(-5.0f, 5.0f), 0, 0));
    auto* a = o->AddComponent<NavMeshAgent>();
    a->SetDestination(StreetPoint(r));
    agents.push_back(a);
  }
  for (int i = 0; i < 30; ++i) nav->UpdateAgents(1 / 60.0f);  // paths settle
  int frame = 0;
  for (auto _ : state) {
    nav->UpdateAgents(1 / 60.0f);
    // On each 120th frame one agent in turn gets a new goal, so path requests go on through a long
    // run: frame 120 picks agent 1, frame 12000 agent 0.
    if (++frame % 120 == 0) agents[frame / 120 % 100]->SetDestination(StreetPoint(r));
  }
}
BENCHMARK(BM_Crowd100Agents)->Unit(benchmark::kMicrosecond);

void BM_Animators100Humanoids(benchmark::State& state) {
  RegisterAnimTypes();
  Runtime rt;
  auto* anim = rt.AddSubsystem(std::make_unique<AnimationSystem>());
  std::ifstream in(rt.resources().Resolve("anim/humanoid/rig.json"));
  // Exceptions are off: a missing or malformed file gives a discarded value instead of a throw,
  // and a null rig is caught below.
  auto rig = Rig::FromJson(nlohmann::json::parse(in, nullptr, false), nullptr);
  const auto* controller =
      rt.resources().Load<RuntimeAnimatorController>("anim/humanoid/humanoid_controller.json");
  if (!rig || !controller) {
    state.SkipWithError("humanoid data missing");
    return;
  }
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    Object* o = rt.active_scene().CreateObject("Man");
    rig->Build(*o);
    auto* a = o->AddComponent<Animator>();
    a->set_controller(controller);
    // The values are 0, 0.5 and 1; with the i % 2 below, all six mixes of gait and aim occur.
    a->SetFloat("vertical", (i % 3) * 0.5f);  // idle, walk, run
    a->SetBool("fight_pos", i % 2 == 0);      // half aim on the upper layer
    animators.push_back(a);
  }
  state.counters["bones"] = static_cast<double>(rig->bones.size());
  for (auto _ : state) anim->Update(1 / 60.0f);
}
BENCHMARK(BM_Animators100Humanoids)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
