#pragma once
// A headless scene with the world registry (the game's own template: hit effects, pools, shot
// layers), a game manager, a ground, a metal wall 20 m north and characters made on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game/shot/shot_world.h"
#include "tests/harness/harness.h"
#include "weapons/sc_bullet_impact.h"
#include "weapons/sc_weapon.h"

namespace shot_test {

// Armour catalogue: index = defence / 5 for the numbers the hit rules divide by.
inline constexpr int kDefence0 = 1;
inline constexpr int kDefence5 = 2;
inline constexpr int kDefence10 = 3;
inline constexpr int kDefence20 = 4;

inline constexpr const char* kGun = "test/gun";
inline constexpr const char* kTracer = "test/tracer";
inline constexpr float kWallZ = 20;

inline std::string ShotScene() {
  return R"json({"format": 1, "objects": [
    {"template": "game/Game", "name": "Game", "components": [{"type": "sc_game", "fields": {
       "script_network": {"ref": "Network"},
       "armor": [{"index": 0, "name": "None"},
                 {"index": 1, "name": "Paper", "defence": 0},
                 {"index": 2, "name": "Thin", "defence": 5},
                 {"index": 3, "name": "Plain", "defence": 10},
                 {"index": 4, "name": "Thick", "defence": 20}]}}]},
    {"name": "Network", "components": [{"type": "sc_net_work", "fields": {
       "script_game": {"ref": "Game"}}}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
       {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
    {"name": "Wall", "position": [0, 2, 20.5], "components": [
       {"type": "BoxCollider", "fields": {"size": [40, 4, 1],
                                          "material": {"name": "Metal (Instance)"}}}]}
  ]})json";
}

class ShotTest : public ::testing::Test {
 protected:
  ShotTest() {
    InstallShotServices(rt_);
    rt_->resources().AddTemplate(kGun, nlohmann::json::parse(R"({
      "name": "gun", "children": [{"name": "shoot_point", "position": [0, 0, 0.5]}]})"));
    rt_->resources().AddTemplate(kTracer, nlohmann::json::parse(R"({
      "name": "tracer", "components": [
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, 1]],
                                            "use_world_space": false}},
        {"type": "sc_bullet_line", "fields": {"line_render": {"ref": "tracer"}}}]})"));
    std::string error;
    EXPECT_TRUE(rt_.LoadScene(ShotScene(), &error)) << error;
    game_ = sc_game::Find();
    net_ = rt_->FindObjectOfType<sc_net_work>();
    if (game_) game_->damage_factor = [] { return 1.0f; };
  }

  // A standing character at `at` with hit bones body, head and hands, armed with a rifle.
  sc_man* Man(const std::string& name, const eng::Vector3& at, int team = 0) {
    sc_man* man = HitBoneMan(rt_, game_, name, at, {0.45f, 1.1f, 0}, team);
    rt_.Step(1);
    man->blocked = false;
    man->health = 1000;
    return man;
  }

  // Catalogue entry `index` as a rifle (or a shotgun with `pellets` rays).
  void SetWeapon(int index, int pellets = 1, int ray_range = 1000) {
    if (game_->weapon.size() <= static_cast<size_t>(index)) game_->weapon.resize(index + 1);
    ClassWeapon& w = game_->weapon[static_cast<size_t>(index)];
    w.index = index;
    w.name = "test weapon";
    w.accuracy = 0;
    w.accuracy_index = 0;
    w.accuracy_max = 0;
    w.damage = 30;
    w.force = 0;
    w.bullets_count = pellets;
    w.ray_range = ray_range;
    w.impact = 0;
    w.prefab = {kGun, rt_->resources().LoadTemplate(kGun)};
    w.bullet = {kTracer, rt_->resources().LoadTemplate(kTracer)};
  }

  void Arm(sc_man& man, int index) {
    man.script_weapon->AddWeapon(index, false, -1, -1, false, false);
    man.script_weapon->SelectWeapon(static_cast<int>(man.script_weapon->weapon.size()) - 1, true);
  }

  // Hit effects in use, over every pool.
  size_t EffectsInUse() const {
    size_t n = 0;
    for (const auto& list : game_->all_particle) n += list.impact.size();
    return n;
  }
  // Hit effect objects alive in the scene.
  size_t EffectObjects() {
    std::vector<sc_bullet_impact*> all;
    rt_->FindObjectsOfType(all, true);
    return all.size();
  }

  eng::test::TestRuntime rt_{5};
  sc_game* game_ = nullptr;
  sc_net_work* net_ = nullptr;
};

}  // namespace shot_test
