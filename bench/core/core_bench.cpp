// Frame loop, object churn, delayed calls and scene loading; and allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace {
// Atomic because operator new may run on several threads at once.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator new for the whole program, so library allocations count too, as do
// array ones, which forward here by default. malloc(0) may return null, so a zero size asks for
// one byte and null can only mean failure.
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace eng {
namespace {

class Empty : public Behaviour {
  ENG_TYPE(Empty, Behaviour)
 public:
  void Update() override {}
};

class Busy : public Behaviour {
  ENG_TYPE(Busy, Behaviour)
 public:
  float angle = 0;
  int ticks = 0;
  // The call is made by name, so "Tick" must match the method name given in Reflect.
  void Start() override { InvokeRepeating("Tick", 0.1f, 0.1f); }
  void Update() override {
    // Turns by 10 per second of game time, which is 0.2 in a 0.02 s step.
    angle += 10 * runtime().time().delta_time();
    transform().set_local_rotation(Quaternion::Euler(0, angle, 0));
  }
  void FixedUpdate() override { transform().Translate(Vector3(0, 0, 0.01f)); }
  void Tick() { ++ticks; }
  static void Reflect(TypeBuilder<Busy>& t) {
    t.Field("angle", &Busy::angle);
    t.Method("Tick", &Busy::Tick);
  }
};

class Pinged : public Behaviour {
  ENG_TYPE(Pinged, Behaviour)
 public:
  int pings = 0;
  void Ping() { ++pings; }
  static void Reflect(TypeBuilder<Pinged>& t) { t.Method("Ping", &Pinged::Ping); }
};

std::unique_ptr<Runtime> MakeRuntime() {
  RuntimeOptions o;
  o.seed = 1;
  return std::make_unique<Runtime>(std::move(o));
}

// One frame without fixed steps: the Update, LateUpdate and OnGUI passes.
void BM_FramePassesOver10kEmptyBehaviours(benchmark::State& state) {
  auto rt = MakeRuntime();
  for (int i = 0; i < 10000; ++i) rt->active_scene().CreateObject("o")->AddComponent<Empty>();
  // Takes the first frame's one-time work, such as starts, out of the timing.
  rt->Step(0);
  for (auto _ : state) rt->Step(0);
}
BENCHMARK(BM_FramePassesOver10kEmptyBehaviours)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy10kObjects(benchmark::State& state) {
  auto rt = MakeRuntime();
  std::vector<Object*> objects(10000);
  for (auto _ : state) {
    for (auto& o : objects) {
      o = rt->active_scene().CreateObject("o");
      o->AddComponent<Empty>();
    }
    for (Object* o : objects) rt->Destroy(o);
    // The step is timed as well, so cleanup left to the frame is counted and does not pile up over
    // the iterations.
    rt->Step(0);
  }
}
BENCHMARK(BM_CreateAndDestroy10kObjects)->Unit(benchmark::kMillisecond);

void BM_Schedule10kDelayedCallsAndFireThem(benchmark::State& state) {
  auto rt = MakeRuntime();
  std::vector<Pinged*> targets;
  for (int i = 0; i < 1000; ++i) {
    targets.push_back(rt->active_scene().CreateObject("o")->AddComponent<Pinged>());
  }
  rt->Step(0);
  for (auto _ : state) {
    // Each target gets ten calls with the same delay: target 57 gets 0.007 s. The longest delay is
    // 0.049 s, below the 0.1 s step, so the whole batch falls due in one step and the queue does
    // not grow between iterations.
    for (int i = 0; i < 10000; ++i) targets[i % 1000]->Invoke("Ping", 0.001f * (i % 50));
    rt->Step(0.1f);
  }
  benchmark::DoNotOptimize(targets[0]->pings);
}
BENCHMARK(BM_Schedule10kDelayedCallsAndFireThem)->Unit(benchmark::kMillisecond);

std::string SceneOf5000Objects() {
  std::string s = R"({"format": 1, "objects": [)";
  for (int i = 0; i < 5000; ++i) {
    if (i) s += ",";
    // Objects lie on a grid of 100 by 50: number 257 stands at (57, 0, 2). One in ten has a child,
    // which makes 5500 objects in all.
    s += R"({"name": "o)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) +
         ", 0, " + std::to_string(i / 100) +
         R"(], "rotation": [0, 45, 0], "components": [{"type": "Busy", "fields": {"angle": 3}}])";
    if (i % 10 == 0) s += R"(, "children": [{"name": "c", "position": [0, 1, 0]}])";
    s += "}";
  }
  return s + "]}";
}

void BM_Load5000ObjectSceneFile(benchmark::State& state) {
  // The scene text names its component type "Busy", so the type must be registered before the
  // first load.
  Register<Busy>();
  const std::string scene = SceneOf5000Objects();
  auto rt = MakeRuntime();
  for (auto _ : state) {
    std::string error;
    if (!rt->LoadSceneFromString("Bench", scene, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(scene.size());
}
BENCHMARK(BM_Load5000ObjectSceneFile)->Unit(benchmark::kMillisecond);

// Steady state: moving objects, fixed steps, repeating delayed calls; counts allocations.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  auto rt = MakeRuntime();
  // Room for the 1000 repeating calls is set aside up front, so growth of the queue stays out of
  // the count.
  rt->scheduler().Reserve(4096);
  for (int i = 0; i < 1000; ++i) {
    Object* o = rt->active_scene().CreateObject("o");
    o->AddComponent<Busy>();
    // The child gives each moving object a transform below it in the hierarchy.
    rt->active_scene().CreateObject("c", &o->transform());
  }
  for (int i = 0; i < 100; ++i) rt->Step(0.02f);  // warm up: starts, heap growth
  long frames = 0;
  // Read after the warm-up, so building the scene and its first two seconds of game time are left
  // out.
  const long before = g_allocations.load();
  for (auto _ : state) {
    rt->Step(0.02f);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  // A mean, which can be a fraction, since the repeating calls fall due about once in five frames:
  // 50 allocations over 100 frames give 0.5.
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
