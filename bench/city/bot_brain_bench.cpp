// 16 bots of two teams fighting on the City's plaza, headless: the time per frame of their
// brains (enemy searches with their line casts, aiming, firing, goal picks and the navigation
// path queries those make). The characters, weapons, physics and the rest of the frame run
// untimed. A second benchmark counts the path queries of walking goals per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/sc_man.h"
#include "city/sc_bot_new.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "weapons/sc_weapon.h"

namespace {

constexpr int kBots = 16;
constexpr float kDt = 1.0f / 30;
// The rifle of the weapon catalogue.
constexpr int kRifle = 3;

// The dead are removed by their own timers, so the brain is held by reference.
struct Bot {
  eng::Ref<sc_bot_new> brain;
  float search_in = 0;
};

struct City {
  eng::test::TestRuntime rt{17};
  eng::NavigationSystem* nav = nullptr;
  sc_net_work* net = nullptr;
  bool ok = false;

  City() {
    RegisterAllGameFolders();
    rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    nav = rt->AddSubsystem(std::make_unique<eng::NavigationSystem>());
    rt->MakeCurrent();
    rt.settings().SetInt("multyplayer", 0);
    rt.settings().SetInt("bot_count", 0);
    if (!rt.LoadSceneFile("City") || !nav->nav_mesh()) return;
    rt.Step(5, kDt);
    net = rt->FindObjectOfType<sc_net_work>();
    ok = net && !net->man_res.empty();
  }
};

// A bot of `team` at a mesh point near `centre`, armed with the rifle.
sc_bot_new* SpawnBot(City& city, int team, const eng::Vector3& centre) {
  auto& random = city.rt->random();
  for (int tries = 0; tries < 50; ++tries) {
    eng::NavMeshHit hit;
    const eng::Vector3 probe =
        centre + eng::Vector3{random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)};
    if (!city.nav->SamplePosition(probe, &hit, 4, eng::NavMesh::AllAreas)) continue;
    eng::Object* ob = city.rt->active_scene().CreateObject("Bot record");
    auto* record = ob->AddComponent<sc_player_network>();
    record->bot = true;
    record->team = team;
    eng::Transform* t = city.net->SpawnPlayerNew(team % static_cast<int>(city.net->man_res.size()),
                                                 false, 0, record, hit.position, {});
    sc_man* man = t ? t->object().GetComponent<sc_man>() : nullptr;
    sc_weapon* weapons = man ? man->GetComponent<sc_weapon>() : nullptr;
    if (!weapons) continue;
    weapons->AddWeapon(kRifle, false, -1, 100, false, false);
    weapons->SelectWeapon(static_cast<int>(weapons->weapon.size()) - 1, true);
    return man->GetComponent<sc_bot_new>();
  }
  return nullptr;
}

}  // namespace

static void BM_SixteenBotsFightingInTheCity(benchmark::State& state) {
  City city;
  if (!city.ok) {
    state.SkipWithError("no City scene, navigation mesh or game manager");
    return;
  }
  std::vector<Bot> bots;
  for (int i = 0; i < kBots; ++i) {
    const int team = i % 2;
    sc_bot_new* brain = SpawnBot(city, team, {team == 0 ? -20.0f : 20.0f, 0, 0});
    if (brain) bots.push_back({eng::Ref<sc_bot_new>(brain), 0});
  }
  if (static_cast<int>(bots.size()) < kBots) {
    state.SkipWithError("too few mesh points on the plaza");
    return;
  }
  city.rt.Step(2, kDt);
  // The brains run here: their own per-frame work, and the searches on their timers.
  for (Bot& b : bots) {
    b.brain->set_enabled(false);
    b.brain->CancelInvoke("FindEnemy");
  }
  auto& random = city.rt->random();
  int searches = 0;
  for (auto _ : state) {
    for (Bot& b : bots) {
      if (!b.brain || (b.brain->script_man && b.brain->script_man->death)) continue;
      b.brain->Update();
      b.search_in -= kDt;
      if (b.search_in > 0) continue;
      b.brain->FindEnemy();
      b.search_in = random.Range(2.6f, 5.1f);
      ++searches;
    }
    state.PauseTiming();
    for (Bot& b : bots) {
      if (b.brain) b.brain->CancelInvoke("FindEnemy");
    }
    city.rt.Step(1, kDt);
    state.ResumeTiming();
  }
  int fighting = 0;
  int dead = 0;
  for (const Bot& b : bots) {
    const sc_bot_new* brain = b.brain.Get();
    fighting += brain && brain->enemy ? 1 : 0;
    dead += !brain || (brain->script_man && brain->script_man->death) ? 1 : 0;
  }
  state.counters["bots"] = static_cast<double>(bots.size());
  state.counters["searches"] = searches;
  state.counters["with_enemy_at_end"] = fighting;
  state.counters["dead_at_end"] = dead;
}
// A fixed count: the untimed frame between the timed parts is far longer than they are.
BENCHMARK(BM_SixteenBotsFightingInTheCity)->Unit(benchmark::kMicrosecond)->Iterations(450);

// A walking goal's queries: the mesh point nearest a goal some tens of metres off, and the path.
static void BM_WalkingGoalPathQueries(benchmark::State& state) {
  City city;
  if (!city.ok) {
    state.SkipWithError("no City scene, navigation mesh or game manager");
    return;
  }
  auto& random = city.rt->random();
  std::vector<eng::Vector3> starts;
  for (int tries = 0; starts.size() < 64 && tries < 5000; ++tries) {
    eng::NavMeshHit hit;
    const eng::Vector3 probe{random.Range(-300.0f, 300.0f), 0, random.Range(-300.0f, 300.0f)};
    if (city.nav->SamplePosition(probe, &hit, 8, 1)) starts.push_back(hit.position);
  }
  if (starts.empty()) {
    state.SkipWithError("no mesh points");
    return;
  }
  size_t i = 0;
  int found = 0;
  eng::NavMeshPath path;
  for (auto _ : state) {
    const eng::Vector3 from = starts[i++ % starts.size()];
    const eng::Vector3 goal =
        from + eng::Vector3{random.Range(-60.0f, 60.0f), 0, random.Range(-60.0f, 60.0f)};
    eng::NavMeshHit hit;
    if (!city.nav->SamplePosition(goal, &hit, sc_bot_new::kNavSearch, sc_bot_new::kWalkableMask)) {
      continue;
    }
    path.ClearCorners();
    found += city.nav->CalculatePath(from, hit.position, sc_bot_new::kWalkableMask, &path) ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = found;
}
BENCHMARK(BM_WalkingGoalPathQueries)->Unit(benchmark::kMicrosecond);
