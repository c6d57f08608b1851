// The ordered name and connection checks of starting and joining, and what a refused start
// leaves saved.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/render/register_types.h"
#include "frontend/sc_menu.h"
#include "tests/online_menu/menu_fixture.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace frontend_test {
namespace {

// Drives the menu object directly, without touching its buttons: one suite sets the names and
// flags and asks for the verdict, the other starts a game and reads the saved settings. The menu
// answers through its log text as well as its result, so both are checked. Each test loads the
// menu scene into its own runtime and steps it once before the menu is found, so settings from one
// test do not reach the next.
struct CheckCase {
  const char* what;
  std::string profile, room;
  bool admin, create, multiplayer;
  const char* message;  // null: the checks pass
};

class MenuChecksTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  MenuChecksTest() { RegisterAllGameFolders(); }
};

TEST_P(MenuChecksTest, FirstFailingCheckDecidesTheMessage) {
  const CheckCase& c = GetParam();
  eng::test::TestRuntime rt;
  ASSERT_TRUE(rt.LoadScene(kMenuScene));
  rt.Step();
  sc_menu& m = *rt->FindObjectOfType<sc_menu>();
  m.profile_name = c.profile;
  m.room_name = c.room;
  m.admin = c.admin;
  m.multiplayer = c.multiplayer;
  // Cleared so that the comparison below sees only what this check writes.
  m.log.clear();
  // Error returns true when the checks pass, so the expected value is true exactly when the case
  // has no message.
  EXPECT_EQ(m.Error(c.create), c.message == nullptr);
  // The whole log is compared, so a second message from a later check would fail the case; passing
  // checks must leave it empty.
  EXPECT_EQ(m.log, c.message ? c.message : "");
}

// The first case breaks two rules and expects one message, which fixes the order. Joining accepts
// an empty game name but not a bar in it. The reserved name is refused in the listed spellings,
// with an admin exempt, while "QUORVANe" passes. No connection is made here, so multiplayer cases
// with good names stop at the last check.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuChecksTest,
    ::testing::Values(
        CheckCase{"EmptyNamesShowOnlyTheProfileMessage", "", "", false, true, false,
                  "Enter your name in the profile."},
        CheckCase{"BarInProfileCreating", "A|n", "Room", false, true, false,
                  "You cannot use the profile name of the <|> symbol."},
        CheckCase{"BarInProfileJoining", "A|n", "Room", false, false, false,
                  "You cannot use the profile name of the <|> symbol."},
        CheckCase{"BarInGameNameAlsoWhenJoining", "Ann", "R|oom", false, false, false,
                  "You cannot use the game name of the <|> symbol."},
        CheckCase{"EmptyGameName", "Ann", "", false, true, false, "Enter game name."},
        CheckCase{"EmptyGameNameJoining", "Ann", "", false, false, false, nullptr},
        CheckCase{"ReservedName", "Ann", "Quorvane", false, true, false,
                  "The name of the game must be different."},
        CheckCase{"ReservedNameVariant", "Ann", "quor vane", false, true, false,
                  "The name of the game must be different."},
        CheckCase{"ReservedNameForAdmin", "Ann", "Quorvane", true, true, false, nullptr},
        CheckCase{"OtherCaseIsNotReserved", "Ann", "QUORVANe", false, true, false, nullptr},
        CheckCase{"OfflineNeedsNoConnection", "Ann", "Room", false, true, false, nullptr},
        CheckCase{"OnlineNeedsTheConnection", "Ann", "Room", false, true, true,
                  "Check the Internet connection."},
        CheckCase{"OnlineJoinNeedsTheConnection", "Ann", "Room", false, false, true,
                  "Check the Internet connection."}),
    [](const auto& info) { return std::string(info.param.what); });

class MenuStartTest : public ::testing::Test {
 protected:
  MenuStartTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }
};

TEST_F(MenuStartTest, RefusedOnlineStartSavesOnlyTheOptions) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(rt.LoadScene(kMenuScene));
  rt.Step();
  sc_menu& m = *rt->FindObjectOfType<sc_menu>();
  m.multiplayer = true;
  m.opt_sensitivity = 77;
  m.max_bots = 3;
  // Removed first, so finding the key afterwards could only mean that the refused start had
  // written it.
  rt.settings().DeleteKey("bot_count");
  m.StartGame();
  EXPECT_EQ(m.log, "Check the Internet connection.");
  // The options are saved even though the start is refused; the bot count, which belongs to the
  // game, is not.
  EXPECT_EQ(rt.settings().GetInt("sensitivity"), 77);
  EXPECT_FALSE(rt.settings().HasKey("bot_count"));
  EXPECT_FALSE(m.loading);
}

TEST_F(MenuStartTest, OfflineStartSavesTheTeamsAndLoadsTheMap) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(rt.LoadScene(kMenuScene));
  rt.Step();
  sc_menu& m = *rt->FindObjectOfType<sc_menu>();
  ChooseGame(m, 1, {});  // a map of two or more team slots
  const int teams = m.CurrentMap()->teams;
  ASSERT_GE(teams, 2);
  // A value that the two-country start below would not produce, so the saved number shows whether
  // a start wrote it.
  rt.settings().SetInt("teams", 3);
  // A slot of -1 has no country, and here every slot is set that way.
  ChooseGame(m, 1, std::vector<int>(static_cast<size_t>(teams), -1));
  m.StartGame();
  EXPECT_EQ(rt.settings().GetInt("teams"), 3) << "no slot with a country keeps the saved teams";
  ChooseGame(m, 1, {0, 1});
  // Cleared so that the final check depends on the second start alone.
  m.loading = false;
  m.StartGame();
  EXPECT_EQ(rt.settings().GetInt("country0"), 0);
  EXPECT_EQ(rt.settings().GetInt("country1"), 1);
  // Two slots with countries replace the saved 3 with 2.
  EXPECT_EQ(rt.settings().GetInt("teams"), 2);
  EXPECT_EQ(rt.settings().GetInt("multyplayer"), 0);
  EXPECT_TRUE(m.loading);
}

}  // namespace
}  // namespace frontend_test
