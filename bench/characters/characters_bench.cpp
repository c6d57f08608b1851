// 100 characters walking along navmesh paths in the generated city, headless: time per frame
// of their own updates. Their driving, physics and the rest of the frame run untimed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "city/sc_bot_new.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kCharacters = 100;
constexpr float kDt = 1.0f / 30;

struct Walker {
  sc_man* man = nullptr;
  std::vector<eng::Vector3> corners;
  size_t next = 0;
};

std::unique_ptr<eng::NavMeshData> CityNavMesh() {
  std::ifstream in(std::string(BENCH_GENERATED_DATA_DIR) + "/navmesh/City.nav", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::string error;
  return eng::NavMeshData::Load(bytes, &error);
}

// A path on the mesh from `from` to a random mesh point some tens of metres away.
void NewPath(eng::test::TestRuntime& rt, eng::NavigationSystem& nav, Walker& w) {
  const eng::Vector3 from = w.man->transform().position();
  auto& random = rt->random();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const eng::Vector3 aim =
        from + eng::Vector3{random.Range(-60.0f, 60.0f), 0, random.Range(-60.0f, 60.0f)};
    eng::NavMeshHit hit;
    eng::NavMeshPath path;
    if (!nav.SamplePosition(aim, &hit, 10, eng::NavMesh::AllAreas)) continue;
    if (!nav.CalculatePath(from, hit.position, eng::NavMesh::AllAreas, &path)) continue;
    if (path.corners.size() < 2) continue;
    w.corners = path.corners;
    w.next = 1;
    return;
  }
  w.corners.clear();
}

// The walk toward the next corner, as a driver writes it.
void Steer(eng::test::TestRuntime& rt, eng::NavigationSystem& nav, Walker& w) {
  if (w.next >= w.corners.size()) NewPath(rt, nav, w);
  if (w.next >= w.corners.size()) {
    w.man->direction = {};
    return;
  }
  eng::Vector3 to = w.corners[w.next] - w.man->transform().position();
  to.y = 0;
  if (to.Magnitude() < 0.7f) {
    ++w.next;
    return;
  }
  w.man->direction = to.Normalized();
  w.man->speed = w.man->speed_walk;
  w.man->SetRotationY(std::atan2(to.x, to.z) * 57.29578f, 1);
}

}  // namespace

static void BM_HundredCharactersWalkingInTheCity(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(9);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  auto* nav = rt->AddSubsystem(std::make_unique<eng::NavigationSystem>());
  rt->MakeCurrent();
  auto mesh = CityNavMesh();
  if (!mesh) {
    state.SkipWithError("no city navmesh");
    return;
  }
  nav->SetNavMesh(std::move(mesh));
  rt.settings().SetInt("multyplayer", 0);
  if (!rt.LoadSceneFile("City")) {
    state.SkipWithError("no City scene");
    return;
  }
  rt.Step(5, kDt);
  sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  if (!net || net->man_res.empty()) {
    state.SkipWithError("no game manager");
    return;
  }
  // Characters of every model at mesh points around the city centre.
  std::vector<Walker> walkers;
  auto& random = rt->random();
  for (int tries = 0; walkers.size() < kCharacters && tries < 5000; ++tries) {
    eng::NavMeshHit hit;
    const eng::Vector3 probe{random.Range(-150.0f, 150.0f), 0, random.Range(-150.0f, 150.0f)};
    if (!nav->SamplePosition(probe, &hit, 8, eng::NavMesh::AllAreas)) continue;
    const int model = static_cast<int>(walkers.size() % net->man_res.size());
    eng::Transform* t = net->SpawnPlayerNew(model, false, 0, nullptr, hit.position, {});
    sc_man* man = t ? t->object().GetComponent<sc_man>() : nullptr;
    if (!man) continue;
    // The walk is driven here; the character's own update is called in the timed part.
    if (auto* brain = man->GetComponent<sc_bot_new>()) rt->Destroy(brain);
    man->set_enabled(false);
    walkers.push_back({man, {}, 0});
  }
  if (walkers.size() < kCharacters) {
    state.SkipWithError("too few mesh points");
    return;
  }
  rt.Step(1, kDt);
  // Let them stand and start walking before measuring.
  for (int i = 0; i < 60; ++i) {
    for (Walker& w : walkers) {
      Steer(rt, *nav, w);
      w.man->Update();
    }
    rt.Step(1, kDt);
  }
  for (auto _ : state) {
    for (Walker& w : walkers) w.man->Update();
    state.PauseTiming();
    for (Walker& w : walkers) Steer(rt, *nav, w);
    rt.Step(1, kDt);
    state.ResumeTiming();
  }
  float speed = 0;
  int grounded = 0;
  for (const Walker& w : walkers) {
    speed += w.man->speed_now;
    grounded += w.man->grounded ? 1 : 0;
  }
  state.counters["characters"] = static_cast<double>(walkers.size());
  state.counters["mean_speed_ms"] = speed / static_cast<float>(walkers.size());
  state.counters["grounded"] = grounded;
}
// A fixed count: the untimed physics frame between the timed parts is far longer than them.
BENCHMARK(BM_HundredCharactersWalkingInTheCity)->Unit(benchmark::kMillisecond)->Iterations(300);
