// The game manager's per-frame pass with 32 participant records (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <string>

#include "characters/sc_man.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

// The smallest set of objects the manager is given here. Each "ref" is a path to an object in this
// same text, so renaming an object means changing its references too. The two team entries match
// the two teams used below.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Game", "components": [{"type": "sc_game", "fields": {"script_network": {"ref": "Network"}}}]},
  {"name": "Windows", "components": [{"type": "sc_windows"}], "children": [
    {"name": "lab_timer", "components": [{"type": "gui_label"}]},
    {"name": "lab_round_timer", "components": [{"type": "gui_label"}]},
    {"name": "lab_money", "components": [{"type": "gui_label"}]},
    {"name": "lab_money_add", "components": [{"type": "gui_label"}]},
    {"name": "lab_fps", "components": [{"type": "gui_label"}]}]},
  {"name": "Network", "components": [{"type": "sc_net_work", "fields": {
    "script_game": {"ref": "Game"}, "script_windows": {"ref": "Windows"},
    "lab_timer": {"ref": "Windows/lab_timer"}, "lab_round_timer": {"ref": "Windows/lab_round_timer"},
    "lab_money": {"ref": "Windows/lab_money"}, "lab_money_add": {"ref": "Windows/lab_money_add"},
    "lab_fps": {"ref": "Windows/lab_fps"},
    "country": [{"country_name": "North"}, {"country_name": "South"}],
    "game": {"game_mod": [{"max_score": 0}], "team_info": [{"color": "#0000FF"}, {"color": "#FF0000"}],
             "team_set": [{}, {}]}}}]}]})";

void BM_ManagerFrame(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(1);
  // Settings go in before the scene loads, so code that reads them while starting sees these
  // values.
  rt.settings().SetInt("bot_count", 0);
  rt.settings().SetInt("fps_enabled", 1);
  rt.LoadScene(kScene);
  rt.Step(2, 0.02f);
  sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  sc_game* game = sc_game::Find();
  // The loop below indexes team_man with 0 and 1, so both entries must exist first.
  game->team_man.resize(2);
  // Counts the manager's own list, so a record it already holds is part of the 32, and the loop
  // ends only because AddPlayerNew extends that list. Teams follow the parity of its size: with 5
  // records the next joins team 1.
  while (net->player_info.size() < 32) {
    const int team = static_cast<int>(net->player_info.size() % 2);
    sc_player_network* record = net->AddPlayerNew("Bot", "b", team, false, false, false);
    auto* man = rt.CreateWith<sc_man>("Man");
    record->script_man = man;
    game->man.emplace_back(man);
    game->team_man[team].man.emplace_back(man);
  }
  net->AddMoney(100, 1, false, false, 0);
  for (auto _ : state) {
    // Called directly, with no runtime step between calls, so the updates of the 32 characters and
    // other objects stay out of the timing.
    net->Update();
    benchmark::DoNotOptimize(net->timer);
  }
  state.counters["records"] = static_cast<double>(net->player_info.size());
}
BENCHMARK(BM_ManagerFrame);

}  // namespace

BENCHMARK_MAIN();
