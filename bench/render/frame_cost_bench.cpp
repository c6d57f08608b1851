// The cost of one headless frame as the game installs it (input, renderer with nothing drawn,
// GUI with the canvas pass) against the number of objects in the scene: idle objects and no
// canvases, and mesh renderers culled only or also batched with shadows.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/render/bench_scene.h"
#include "engine/app/app.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/gui/install.h"
#include "engine/gui/register_types.h"
#include "engine/input/install.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/render_server.h"

namespace eng {
namespace {

struct HeadlessRig {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Platform> platform;

  // `batches`: a null backend that still takes batches and shadow maps, as tests use it.
  explicit HeadlessRig(bool batches = false) {
    RegisterRenderTypes();
    RegisterGuiTypes();
    RuntimeOptions ro;
    ro.seed = 1;
    runtime = std::make_unique<Runtime>(std::move(ro));
    AppOptions options;
    options.headless = true;
    InstallInput(*runtime, options);
    if (batches) {
      runtime->AddSubsystem(std::make_unique<RenderServer>(std::make_unique<NullBackend>(true)));
    } else {
      platform = InstallRenderer(*runtime, options);
    }
    InstallGui(*runtime, options);
    bench::AddCameraAndSun(runtime->active_scene(), true);
  }
  ~HeadlessRig() {
    runtime->Shutdown();
    runtime.reset();
  }
  void Run(benchmark::State& state) {
    runtime->Step(0.02f);
    for (auto _ : state) runtime->Step(0.02f);
  }
};

// Objects with nothing to draw or update, in small trees like the parts of a parked car.
void BM_IdleObjects(benchmark::State& state) {
  HeadlessRig rig;
  Scene& scene = rig.runtime->active_scene();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; i += 5) {
    Object* root = scene.CreateObject("Idle");
    root->transform().set_position({(i % 100) * 1.5f, 0, (i / 100) * 1.5f});
    for (int k = 1; k < 5 && i + k < count; ++k) scene.CreateObject("Part", &root->transform());
  }
  rig.Run(state);
  state.counters["objects"] = static_cast<double>(scene.objects().size());
}
BENCHMARK(BM_IdleObjects)
    ->Arg(0)
    ->Arg(5000)
    ->Arg(20000)
    ->ArgName("objects")
    ->Unit(benchmark::kMicrosecond);

// 5,000 boxes in view with a shadowing sun: culled for visibility only (the game headless) or
// also batched and shadowed for a backend that takes batches.
void BM_Renderers5000(benchmark::State& state) {
  HeadlessRig rig(state.range(0) != 0);
  Scene& scene = rig.runtime->active_scene();
  for (int i = 0; i < 5000; ++i) {
    Object* o = scene.CreateObject("Cube");
    o->transform().set_position({(i % 100) * 1.5f - 75, 0.5f, (i / 100) * 1.5f - 30});
    o->AddComponent<MeshFilter>()->set_mesh_path("builtin:box");
    o->AddComponent<MeshRenderer>()->material().color = Color(0.1f * (i % 10), 0.5f, 0.5f, 1);
  }
  rig.Run(state);
  const RenderServer* server = rig.runtime->GetSubsystem<RenderServer>();
  state.counters["visible"] = server->stats().visible_renderers;
  state.counters["draw_calls"] = server->stats().draw_calls;
}
BENCHMARK(BM_Renderers5000)->Arg(0)->Arg(1)->ArgName("batches")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
