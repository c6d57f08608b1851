// The skinned bodies of 32 characters posed once a frame, as the renderer does before drawing
// them: time per frame of the posing alone, the rest of the frame untimed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_server.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

static void BM_PoseThirtyTwoBodies(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(5);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::RenderServer>(std::make_unique<eng::NullBackend>()));
  std::vector<const eng::SkinnedMeshRenderer*> bodies;
  for (int i = 0; i < 32; ++i) {
    eng::Object* man = rt->Instantiate("characters/man_north", {i * 2.0f, 0, 0},
                                       eng::Quaternion::Identity());
    if (auto* body = man ? man->GetComponentInChildren<eng::SkinnedMeshRenderer>() : nullptr) {
      bodies.push_back(body);
    }
  }
  if (bodies.size() < 32 || !bodies[0]->Pose()) {
    state.SkipWithError("no skinned character bodies");
    return;
  }
  size_t vertices = 0;
  for (auto _ : state) {
    for (const eng::SkinnedMeshRenderer* body : bodies) vertices = body->Pose()->vertices.size();
    state.PauseTiming();
    rt.Step(1, 1.0f / 30);
    state.ResumeTiming();
  }
  state.counters["bodies"] = static_cast<double>(bodies.size());
  state.counters["vertices_per_body"] = static_cast<double>(vertices);
}
// A fixed count: the untimed frame between the timed parts is far longer than them.
BENCHMARK(BM_PoseThirtyTwoBodies)->Unit(benchmark::kMicrosecond)->Iterations(200);
