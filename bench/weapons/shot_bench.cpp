// One shot ray (spread, ray against the world, dispatch of the hit, hit effect) among 100
// characters and 5,000 static colliders: the median time per shot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/transform.h"
#include "game/sc_game.h"
#include "tests/game/shot/shot_world.h"
#include "tests/harness/harness.h"
#include "weapons/sc_weapon.h"

namespace {

constexpr int kCharacters = 100;
constexpr int kColliders = 5000;
constexpr int kShotsPerFrame = 10;

const char* const kMaterials[] = {"Metal (Instance)", "Wood (Instance)", "Glass (Instance)",
                                  "Concrete (Instance)", "Plastic (Instance)"};

// Writes the boxes as scene text. Box 75 has gx = 4 and gz = 1, which puts it at x = -186, z =
// -204; its height is 1 + 525 % 4 = 2 m and its material the first in the list.
std::string Scene() {
  std::string objects =
      R"({"template": "game/Game", "name": "Game"}, {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [1000, 1, 1000]}}]})";
  // 5,000 boxes on a 71 x 71 grid, 6 m apart, 1..4 m high.
  for (int i = 0; i < kColliders - 1; ++i) {
    const int gx = i % 71, gz = i / 71;
    const float h = 1.0f + static_cast<float>((i * 7) % 4);
    objects += R"(, {"name": "b)" + std::to_string(i) + R"(", "static": true, "position": [)" +
               std::to_string(gx * 6 - 210) + ", " + std::to_string(h / 2) + ", " +
               std::to_string(gz * 6 - 210) +
               R"(], "components": [{"type": "BoxCollider", "fields": {"size": [1.5, )" +
               std::to_string(h) + R"(, 1.5], "material": {"name": ")" + kMaterials[i % 5] +
               R"("}}}]})";
  }
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

// The hit bone's offset of 1.1 m is the height the benchmark aims at; change both together.
sc_man* Character(eng::test::TestRuntime& rt, sc_game* game, const eng::Vector3& at) {
  return shot_test::HitBoneMan(rt, game, "Man", at, {0, 1.1f, 0});
}

void BM_ShotAmongCharactersAndColliders(benchmark::State& state) {
  eng::test::TestRuntime rt(9);
  shot_test::InstallShotServices(rt);
  if (!rt.LoadScene(Scene())) {
    state.SkipWithError("scene");
    return;
  }
  sc_game* game = sc_game::Find();
  game->damage_factor = [] { return 1.0f; };
  // A single weapon entry, so index 0 is the one that the shooter is given and that accuracy is
  // set for.
  game->weapon.resize(1);
  game->weapon[0].accuracy = 2;
  std::vector<sc_man*> men;
  for (int i = 0; i < kCharacters; ++i) {
    // Between the boxes of the grid.
    men.push_back(Character(
        rt, game,
        {static_cast<float>((i % 10) * 12 - 207), 0, static_cast<float>((i / 10) * 12 - 207)}));
  }
  sc_man* shooter = Character(rt, game, {-213, 0, -213});
  rt.Step(2);
  shooter->script_weapon->AddWeapon(0, false, -1, -1, false, false);
  shooter->script_weapon->SelectWeapon(0, true);

  eng::Random& random = rt->random();
  std::vector<double> micros;
  // Room for 65,536 samples, more than the 20,000 iterations, so the vector does not grow during
  // the run.
  micros.reserve(1 << 16);
  int shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A shooter somewhere on the grid aiming at a character, a box or the open sky.
    const eng::Vector3 from{random.Range(-213.0f, 213.0f), 1.5f, random.Range(-213.0f, 213.0f)};
    sc_man* target = men[static_cast<size_t>(random.Range(0, kCharacters))];
    // Restored before the shot, so that repeated hits do not wear the target down.
    target->health = 1000000;
    eng::Vector3 aim = target->transform().position() + eng::Vector3{0, 1.1f, 0} - from;
    // Shots rotate through three aims: at the target's bone, slightly downward in a random
    // direction, and upward. The aim is not normalised; its length varies from shot to shot.
    if (shots % 3 == 1) aim = {random.Range(-1.0f, 1.0f), -0.05f, random.Range(-1.0f, 1.0f)};
    if (shots % 3 == 2) aim = {random.Range(-1.0f, 1.0f), 0.4f, random.Range(-1.0f, 1.0f)};
    // The counter moves on here, after the aim was chosen from it. Every tenth shot the world
    // advances one step, off the clock.
    if (++shots % kShotsPerFrame == 0) rt.Step(1);
    state.ResumeTiming();
    // A separate clock per shot, since the median needs the individual times; starting it after
    // ResumeTiming keeps the cost of pausing out of the samples.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(game->Shot(from, aim, 2, 30, 10000, shooter, true));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  if (!micros.empty()) {
    // Only the middle element has to be in its sorted place, so a full sort is not needed. With
    // 20,000 samples this is index 10,000, the upper of the two middle values.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
  }
}

BENCHMARK(BM_ShotAmongCharactersAndColliders)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
