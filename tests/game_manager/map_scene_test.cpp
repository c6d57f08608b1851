#include <gtest/gtest.h>

#include <string>

#include "engine/render/register_types.h"
#include "tests/game_manager/manager_fixture.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;
using Step = sc_net_work::EnumGameStep;

struct MapCase {
  const char* scene;
  Mod mod;
};

class MapSceneTest : public ::testing::TestWithParam<MapCase> {
 protected:
  MapSceneTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }
};

// 600 frames of 0.02 s from the saved settings of an offline game with bots off.
TEST_P(MapSceneTest, RunsTheGameSteps) {
  const MapCase& c = GetParam();
  eng::test::TestRuntime rt;
  rt.settings().SetInt("mod", static_cast<int>(c.mod));
  rt.settings().SetInt("bot_count", 0);
  ASSERT_TRUE(rt.LoadSceneFile(c.scene));
  rt.Step(600, 0.02f);
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->start_level);
  EXPECT_EQ(net->type_mod, c.mod);
  EXPECT_EQ(net->game.team.size(), 2u);
  if (c.mod == Mod::Training) {
    EXPECT_EQ(net->game_step, Step::start);
  } else if (sc_net_work::IsRoundMode(c.mod)) {
    EXPECT_EQ(net->game_step, Step::play);
    EXPECT_NEAR(net->timer, 48, 0.05f);
  } else {
    EXPECT_EQ(net->game_step, Step::play);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapSceneTest,
    ::testing::Values(MapCase{"City", Mod::Standart}, MapCase{"Yard", Mod::Bomb},
                      MapCase{"Yard", Mod::CaptureFlag}, MapCase{"Yard", Mod::Revival},
                      MapCase{"Yard", Mod::WeaponTournament}, MapCase{"Yard", Mod::WeaponRain},
                      MapCase{"Yard", Mod::RandomWeapon}, MapCase{"Yard", Mod::SniperDuel},
                      MapCase{"Yard", Mod::SniperTournament}, MapCase{"Yard", Mod::Training},
                      MapCase{"Yard", Mod::CapturePoint}),
    [](const auto& info) {
      return std::string(info.param.scene) +
             std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(info.param.mod)].first);
    });

}  // namespace
}  // namespace game_test
