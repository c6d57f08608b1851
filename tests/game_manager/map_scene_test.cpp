/*
 * Loads the game's map scenes offline and steps them with a fixed frame time, then checks the
 * state the game manager has reached. One suite runs each listed map and mode without bots and
 * looks at the game step, the round clock and the bomb objects. The other starts maps with four
 * bots and checks that everyone alive wears a character of his team's country. Settings must be
 * written before the scene is loaded, because the manager starts from them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/sc_man.h"
#include "engine/render/register_types.h"
#include "game/modes/sc_bomb.h"
#include "game_base/sc_player_network.h"
#include "tests/game/enter_play.h"
#include "tests/game_manager/manager_fixture.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;
using Step = sc_net_work::EnumGameStep;

struct MapCase {
  const char* scene;
  Mod mod;
};

// Registration happens in the constructor, before a test body loads a scene that needs the types.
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
  // The bomb and its plant marks show in their own mode only (the City has none).
  if (const sc_bomb* bomb = net->game.bomb.Get()) {
    EXPECT_EQ(bomb->object().active_self(), c.mod == Mod::Bomb);
  }
  for (const auto& point : net->game.bomb_point) {
    EXPECT_EQ(point->active_self(), c.mod == Mod::Bomb);
  }
  // Training stays in its start step for the whole run, while the other modes must have reached
  // play by then.
  if (c.mod == Mod::Training) {
    EXPECT_EQ(net->game_step, Step::start);
  } else if (sc_net_work::IsRoundMode(c.mod)) {
    EXPECT_EQ(net->game_step, Step::play);
    // The 600 frames take 12 s off the round clock: a round_time of 120 would leave 108. The
    // tolerance is two and a half frames.
    EXPECT_NEAR(net->timer, static_cast<float>(net->round_time) - 12, 0.05f);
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
      // gtest needs unique names, so the scene goes in front of the mode. The mode's value indexes
      // kNames, which must therefore keep the order of the enum.
      return std::string(info.param.scene) +
             std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(info.param.mod)].first);
    });

// The template name of a character, as its object is named.
std::string ModelName(const sc_net_work& net, int model) {
  // Keeps what follows the last slash: "a/b/Man" gives "Man". Without a slash rfind returns npos,
  // and adding 1 wraps it to 0, so the whole name is kept.
  const std::string& path = net.man_res[static_cast<size_t>(model)].name;
  return path.substr(path.rfind('/') + 1);
}

// A map started with bot_count N gets its N bots, and every participant, the player included,
// wears a character of its team's country.
class MapBotsTest : public MapSceneTest {};

TEST_P(MapBotsTest, BotsJoinInTheirTeamsCountryCharacter) {
  const MapCase& c = GetParam();
  eng::test::TestRuntime rt;
  rt.settings().SetInt("mod", static_cast<int>(c.mod));
  rt.settings().SetInt("bot_count", 4);
  ASSERT_TRUE(rt.LoadSceneFile(c.scene));
  game_test::StepIntoPlay(rt);
  rt.Step(150, 0.02f);
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(net->bot_info.size(), 4u);
  // With one country for both teams the check below could not tell a character of the wrong team.
  ASSERT_NE(net->TeamCountry(0), net->TeamCountry(1));
  std::set<int> teams;
  int dressed = 0;
  std::vector<sc_man*> men;
  rt->FindObjectsOfType(men);
  for (const sc_man* man : men) {
    const sc_player_network* record = man->player_info.Get();
    // Characters without a record take no part, and dead ones are passed over. The count of five
    // at the end shows that no participant was skipped.
    if (!record || man->death) continue;
    const ClassCountry* country = net->TeamCountry(record->team);
    ASSERT_NE(country, nullptr) << record->name;
    ASSERT_FALSE(country->man.empty());
    // One of the country's characters.
    bool of_country = false;
    for (int model : country->man) of_country |= man->object().name() == ModelName(*net, model);
    EXPECT_TRUE(of_country) << record->name << " wears " << man->object().name();
    teams.insert(record->team);
    ++dressed;
  }
  EXPECT_EQ(dressed, 5);  // the four bots and the player
  EXPECT_EQ(teams.size(), 2u);
}

// MapBotsTest is a suite of its own, so these cases do not run RunsTheGameSteps again.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapBotsTest,
    ::testing::Values(MapCase{"City", Mod::Standart}, MapCase{"Rooftops", Mod::Standart},
                      MapCase{"Yard", Mod::Bomb}),
    [](const auto& info) {
      return std::string(info.param.scene) +
             std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(info.param.mod)].first);
    });

}  // namespace
}  // namespace game_test
