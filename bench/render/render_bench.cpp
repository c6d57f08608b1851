// Frame times on the GL backend (software GL with no display): the 5,000-cube scene with
// shadows on and off, and the render test scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/render/bench_scene.h"
#include "engine/app/app.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/render_server.h"

namespace eng {
namespace {

// Times whole frames, including the present, on a GL renderer. GlRig owns the runtime and the
// window and borrows the render server from the runtime; a benchmark fills the active scene, then
// RunFrames steps and presents it. The video driver variable must be set before InstallRenderer,
// and a value already in the environment wins.
struct GlRig {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Platform> window;
  RenderServer* server = nullptr;

  GlRig() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterRenderTypes();
    runtime = std::make_unique<Runtime>();
    AppOptions options;
    options.width = 1280;
    options.height = 720;
    options.screenshot = "unused.png";  // asks for GL even with no display
    window = InstallRenderer(*runtime, options);
    server = runtime->GetSubsystem<RenderServer>();
  }
  // The runtime is released here by hand because members are destroyed in reverse order, which
  // would otherwise take the window away first.
  ~GlRig() {
    runtime->Shutdown();
    runtime.reset();
  }
};

void BuildCubes(Runtime& rt, bool shadows) {
  Scene& scene = rt.active_scene();
  bench::AddCameraAndSun(scene, shadows);
  for (int i = 0; i < 5000; ++i) {
    Object* o = scene.CreateObject("Cube");
    o->set_static(true);
    o->transform().set_position({(i % 100) * 1.5f - 75, 0.5f, (i / 100) * 1.5f - 30});
    o->AddComponent<MeshFilter>()->set_mesh_path("builtin:box");
    auto* r = o->AddComponent<MeshRenderer>();
    // Ten colours repeat along each row: cube 3 gets red 0.3 and blue 0.7.
    r->material().color = Color(0.1f * (i % 10), 0.5f, 1 - 0.1f * (i % 10), 1);
  }
}

// The first frame runs untimed to keep first-use work out of the result. The counters are read
// once, after the last frame.
void RunFrames(benchmark::State& state, GlRig& rig) {
  rig.runtime->Step(0.02f);
  for (auto _ : state) {
    rig.runtime->Step(0.02f);
    rig.window->Present();
  }
  state.counters["draw_calls"] = rig.server->stats().draw_calls;
  state.counters["shadow_draw_calls"] = rig.server->stats().shadow_draw_calls;
}

void BM_Cubes5000(benchmark::State& state) {
  GlRig rig;
  BuildCubes(*rig.runtime, state.range(0) != 0);
  RunFrames(state, rig);
}
BENCHMARK(BM_Cubes5000)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("shadows")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

void BM_RenderTestScene(benchmark::State& state) {
  GlRig rig;
  if (!rig.runtime->LoadSceneNow("RenderTest")) {
    // This only marks the run as failed; the function still has to return by itself.
    state.SkipWithError("RenderTest scene missing");
    return;
  }
  RunFrames(state, rig);
}
BENCHMARK(BM_RenderTestScene)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
