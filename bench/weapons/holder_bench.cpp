// Sixteen characters holding the trigger of their rifles for 10 s headless: time per frame of
// the holders, the shots and their effects, with the physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "game/sc_game.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tools/mapgen/catalogue.h"
#include "weapons/sc_weapon.h"

namespace {

constexpr int kShooters = 16;
constexpr int kRifle = 3;
constexpr float kDt = 0.02f;
constexpr int kFrames = 500;  // 10 s
constexpr int kClips = 1000000;

// Gives every holder the rifle with plenty of clips and puts it in hand.
void ArmRifles(const std::vector<sc_weapon*>& holders) {
  for (sc_weapon* holder : holders) {
    holder->AddWeapon(kRifle, false, -1, kClips, false, false);
    holder->SelectWeapon(static_cast<int>(holder->weapon.size()) - 1, false);
  }
}

// The timed frames: with `fire`, every holder shoots once a frame from chest height toward
// `aim(holder)`. Counts the shots spent and the time per frame.
template <class Aim>
void RunFrames(benchmark::State& state, eng::test::TestRuntime& rt,
               const std::vector<sc_weapon*>& holders, bool fire, Aim aim) {
  double seconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      if (fire) {
        for (sc_weapon* holder : holders) {
          const eng::Vector3 from = holder->transform().position() + eng::Vector3(0, 1.5f, 0);
          holder->Fire(from, aim(*holder), false);
          holder->Shot(0);
        }
      }
      rt.Step(1, kDt);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  long spent = 0;
  for (sc_weapon* holder : holders) {
    const ClassWeapon& w = *holder->Current();
    spent += static_cast<long>(kClips - w.clips) * w.max_bullets + (w.max_bullets - w.bullets);
  }
  state.counters["shots"] = static_cast<double>(spent);
  state.counters["frame_ms"] =
      seconds * 1000.0 / (static_cast<double>(state.iterations()) * kFrames);
}

void BM_SixteenRiflesFiring(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(7);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->MakeCurrent();
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  objects.push_back({{"template", "game/Game"},
                     {"name", "Game"},
                     {"components",
                      {{{"type", "sc_game"},
                        {"fields", {{"weapon", mapgen::WeaponEntries()}, {"layer_shot", -1}}}}}}});
  objects.push_back(
      {{"name", "Ground"},
       {"position", {0, -0.5, 0}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {400, 1, 400}}}}}}}});
  objects.push_back(
      {{"name", "Wall"},
       {"position", {0, 2, 30}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {60, 4, 1}}}}}}}});
  const nlohmann::ordered_json scene = {{"format", 1}, {"objects", objects}};
  if (!rt.LoadScene(scene.dump())) {
    state.SkipWithError("scene");
    return;
  }
  sc_game* game = rt->Find("Game")->GetComponent<sc_game>();
  std::vector<sc_weapon*> holders;
  for (int i = 0; i < kShooters; ++i) {
    eng::Object* ob = rt.CreateObject("Shooter " + std::to_string(i));
    ob->transform().set_position({(i - kShooters / 2) * 2.0f, 0, 0});
    auto* man = ob->AddComponent<sc_man>();
    man->script_game = game;
    game->man.push_back(man);
    holders.push_back(ob->AddComponent<sc_weapon>());
  }
  rt.Step(2, kDt);
  ArmRifles(holders);
  RunFrames(state, rt, holders, true, [](const sc_weapon&) { return eng::Vector3(0, 0, 1); });
}
BENCHMARK(BM_SixteenRiflesFiring)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same sixteen rifles in the generated City, with its streets and characters: the whole
// game frame.
void BM_SixteenRiflesInTheCity(benchmark::State& state) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt(7);
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->MakeCurrent();
  rt.settings().SetInt("multyplayer", 0);
  if (!rt.LoadSceneFile("City")) {
    state.SkipWithError("City");
    return;
  }
  rt.Step(10, kDt);
  std::vector<sc_weapon*> holders;
  for (int i = 0; i < kShooters; ++i) {
    const eng::Vector3 at{(i - kShooters / 2) * 2.0f, 0.1f, 0};
    eng::Object* ob = rt->Instantiate("characters/man_north", at, eng::Quaternion::Identity());
    if (sc_weapon* holder = ob ? ob->GetComponent<sc_weapon>() : nullptr) holders.push_back(holder);
  }
  if (holders.size() != kShooters) {
    state.SkipWithError("characters");
    return;
  }
  rt.Step(2, kDt);
  ArmRifles(holders);
  RunFrames(state, rt, holders, state.range(0) != 0,
            [](const sc_weapon& holder) { return holder.transform().forward(); });
}
// Argument 0: the shooters stand idle (the city's own frame); 1: they hold the trigger.
BENCHMARK(BM_SixteenRiflesInTheCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
