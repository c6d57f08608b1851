// Bots fight whole rounds on the generated team maps: they load the map's navigation mesh, find
// each other, shoot and kill, and a side wins by the mode's rules.
#include <gtest/gtest.h>

#include <memory>

#include "characters/sc_man.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;

struct MatchCase {
  const char* scene;
  Mod mod;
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

  eng::test::TestRuntime rt_{21};
  eng::NavigationSystem* nav_ = nullptr;
  sc_net_work* net_ = nullptr;
};

TEST_P(BotMatchTest, EightBotsFightARoundToItsEnd) {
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
  bool ended = false;
  for (float t = 0; t < 240 && !ended; t += kDt) {
    rt_.Step(1, kDt);
    ended = Score() > start_score;
  }
  EXPECT_TRUE(ended) << "kills: " << Kills();
  EXPECT_GT(Kills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, BotMatchTest,
                         ::testing::Values(MatchCase{"Yard", Mod::Standart},
                                           MatchCase{"Village", Mod::Standart}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game_test
