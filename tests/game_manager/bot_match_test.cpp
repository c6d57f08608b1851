// Bots fight on the generated team maps: they load the map's navigation mesh, find each other,
// shoot and kill, and pursue the mode's goal: a side wins the round by the mode's rules (in
// CaptureFlag a flag is brought home), or, in CapturePoint whose games run long, the bots take a
// control point.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/sc_man.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "game_base/mode_goals.h"
#include "game_base/sc_player_network.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;

// What the bots must reach within the bounded run.
enum class Goal { kRoundWon, kPointTaken };

struct MatchCase {
  const char* scene;
  Mod mod;
  Goal goal;
  // Bound of the run in game seconds: a bot alone takes a neutral control point in 100 s; a
  // flag is mostly brought home within a minute, at worst within five.
  float seconds = 240;
};

class BotMatchTest : public ::testing::TestWithParam<MatchCase> {
 protected:
  static constexpr float kDt = 0.02f;

  BotMatchTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    nav_ = rt_->AddSubsystem(std::make_unique<eng::NavigationSystem>());
    rt_->MakeCurrent();
  }

  int Kills() const {
    int kills = 0;
    for (const auto& record : net_->player_info) kills += record ? record->kills : 0;
    return kills;
  }
  int Score() const {
    int score = 0;
    for (const ClassTeam& team : net_->game.team) score += team.score;
    return score;
  }
  // The teams holding each point.
  std::vector<int> Holders() const {
    std::vector<int> holders;
    for (const ControllPointGoal& point : net_->ControllPoints()) {
      holders.push_back(point.current_team);
    }
    return holders;
  }

  eng::test::TestRuntime rt_{21};
  eng::NavigationSystem* nav_ = nullptr;
  sc_net_work* net_ = nullptr;
};

TEST_P(BotMatchTest, EightBotsFightAndReachTheModesGoal) {
  const MatchCase& c = GetParam();
  rt_.settings().SetInt("mod", static_cast<int>(c.mod));
  rt_.settings().SetInt("bot_count", 8);
  std::string error;
  ASSERT_TRUE(rt_.LoadSceneFile(c.scene, &error)) << error;
  ASSERT_NE(nav_->nav_mesh(), nullptr) << "the scene's baked mesh was not loaded";
  net_ = rt_->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net_, nullptr);
  ASSERT_TRUE(StepIntoPlay(rt_, 600));
  // The player leaves the fight to the bots: his character falls at once.
  rt_.Step(5, kDt);
  if (sc_man* player = net_->script_man.Get()) player->Death();
  const int start_score = Score();
  const std::vector<int> start_holders = Holders();
  if (c.goal == Goal::kPointTaken) ASSERT_FALSE(start_holders.empty());
  bool reached = false;
  for (float t = 0; t < c.seconds && !reached; t += kDt) {
    rt_.Step(1, kDt);
    switch (c.goal) {
      case Goal::kRoundWon:
        reached = Score() > start_score;
        break;
      case Goal::kPointTaken:
        reached = Holders() != start_holders;
        break;
    }
  }
  EXPECT_TRUE(reached) << "kills: " << Kills();
  EXPECT_GT(Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BotMatchTest,
    ::testing::Values(MatchCase{"Yard", Mod::Standart, Goal::kRoundWon},
                      MatchCase{"Village", Mod::Standart, Goal::kRoundWon},
                      MatchCase{"Yard", Mod::Bomb, Goal::kRoundWon},
                      MatchCase{"Yard", Mod::WeaponRain, Goal::kRoundWon},
                      MatchCase{"Market", Mod::CaptureFlag, Goal::kRoundWon, 600},
                      MatchCase{"Village", Mod::CapturePoint, Goal::kPointTaken, 420}),
    [](const auto& info) {
      const MatchCase& c = info.param;
      return std::string(c.scene) + "_mod" + std::to_string(static_cast<int>(c.mod));
    });

}  // namespace
}  // namespace game_test
