/*
 * Runs peers in a shared session through loading the game, agreeing on the room's rules and the
 * match step, calling each other, and losing the connection. A test joins its peers, loads the
 * game on those that need one and waits for start_level before it relies on the manager. Messages
 * take some steps to arrive, so results are awaited with StepUntil, and checks that something did
 * not happen come after a fence, a settle or a log line that proves arrival. Why a game ended is
 * read through MenuLog. The offline test at the end uses a lone runtime instead of the session.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu.h"
#include "game_base/class_room_properties.h"
#include "tests/game_manager/manager_fixture.h"
#include "tests/game_manager/online_fixture.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Step = sc_net_work::EnumGameStep;

// The manager scene with the manager's scene view, which streams the session record.
class OnlineTest : public OnlineGameTest {
 protected:
  OnlineTest() : OnlineGameTest(WithManagerView(ManagerScene(100))) {}

  // The message a map scene left for the menu: still saved, or taken by the menu once it
  // started.
  static std::string MenuLog(eng::test::NetPeer& peer) {
    peer.runtime();
    // A running menu is asked first, because by then it may already have taken the text over from
    // the saved settings.
    if (const sc_menu* menu = peer.runtime().FindObjectOfType<sc_menu>()) return menu->log;
    return eng::SavedSettings::GetString(sc_net_work::kMenuLogKey);
  }
};

TEST_F(OnlineTest, StartsFromTheRoomAndPeersAgreeOnTheStep) {
  eng::test::NetPeer& master = Join("Ann");
  ClassRoomProperties props;
  props.m = 1;  // Bomb
  props.t = 3;
  props.c[0] = 4;
  // Slot 1 is closed by -1, so three slots give two teams: game.team[1] is the one with team_set 2
  // and country 7.
  props.c[1] = -1;
  props.c[2] = 7;
  props.a = 2;
  props.li = MatchOptions::Parse("True|3|False|True|False", {});
  master.client().SetRoomProperties(props.Write());
  // The properties must be in the room before a game loads, as the manager takes its teams and
  // rules from them when it starts.
  ASSERT_TRUE(
      session_.StepUntil([&] { return master.client().room()->properties.contains("li"); }));
  eng::test::NetPeer& client = Join("Bob");

  sc_net_work& a = LoadGame(master);
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level && b.start_level; }));
  EXPECT_TRUE(a.IsMasterClient());
  EXPECT_FALSE(b.IsMasterClient());
  for (const sc_net_work* net : {&a, &b}) {
    EXPECT_EQ(net->type_mod, sc_net_work::EnumMod::Bomb);
    ASSERT_EQ(net->game.team.size(), 2u);
    EXPECT_EQ(net->game.team[1].team_set, 2);
    EXPECT_EQ(net->game.team[1].country, 7);
    EXPECT_TRUE(net->friendly_fire);
    EXPECT_EQ(net->bot_difficulty, 3);
    EXPECT_EQ(net->save_index, 3);
  }
  EXPECT_TRUE(a.my_player_info->admin);
  EXPECT_FALSE(b.my_player_info->admin);
  EXPECT_EQ(a.game_step, Step::buy);

  // The client follows the master's step and clock through the session record.
  a.game_step = Step::play;
  // The step is set to play by hand rather than waited for. The win gives team 0 its point and
  // moves the master to end, and the client sees both only through the record.
  a.TeamWin(0);
  ASSERT_TRUE(session_.StepUntil([&] { return b.game_step == Step::end; }));
  EXPECT_NEAR(b.timer, a.timer, 0.5f);
  EXPECT_EQ(b.game.team[0].score, 1);
  // The longer limit leaves time for the end step to run out on the master.
  ASSERT_TRUE(session_.StepUntil([&] { return b.game_step == Step::buy; }, 15000));
  EXPECT_EQ(a.game_step, Step::buy);
}

TEST_F(OnlineTest, MasterOnlyCallsFromAnotherPeerAreIgnored) {
  eng::test::NetPeer& master = Join("Ann");
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& a = LoadGame(master);
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level && b.start_level; }));
  // Each peer's own join notice; the other's comes only from a room event after its start.
  ASSERT_TRUE(session_.StepUntil([&] { return !a.all_log.empty() && !b.all_log.empty(); }));
  // Start-up traffic is let through first, so that the capture below holds only what the test's
  // own calls cause.
  session_.Settle(200);

  eng::LogCapture capture;
  client.runtime();
  // The call is addressed to all peers, so the sender's window is checked as well as the master's.
  b.network_view->RPC("ChangeMapRpc", eng::RpcTarget::kAll, 5);
  EXPECT_TRUE(session_.StepUntil([&] { return capture.Contains("ignored ChangeMapRpc"); }));
  EXPECT_NE(a.script_windows->window_index, sc_windows::kChangeMap);
  EXPECT_NE(b.script_windows->window_index, sc_windows::kChangeMap);

  master.runtime();
  // The same route works when the master calls, which shows that the refusal above depends on the
  // sender.
  a.network_view->RPC("OpenWindowsRpc", eng::RpcTarget::kAll, 19);
  ASSERT_TRUE(session_.StepUntil([&] { return b.script_windows->window_index == 19; }));
}

TEST_F(OnlineTest, AJoiningClientResetsItsOwnParamsButNotAnothers) {
  eng::LogCapture capture;
  eng::test::NetPeer& master = Join("Ann");
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& a = LoadGame(master);
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level && b.start_level; }));
  // Without the fence, a missing log line could simply mean that the client's call had not arrived
  // yet.
  ASSERT_TRUE(session_.Fence(client));
  // The client's own start-up call is not a remote call to refuse.
  EXPECT_FALSE(capture.Contains("ignored ResetPlayerParams"));

  // A marker value: if Bob's call reset Ann's parameters, it would not survive.
  a.money = 1234;
  client.runtime();
  b.network_view->RPC("ResetPlayerParams", eng::RpcTarget::kAll);
  EXPECT_TRUE(session_.StepUntil(
      [&] { return capture.Contains("ignored ResetPlayerParams from actor"); }));
  EXPECT_EQ(a.money, 1234);
}

TEST_F(OnlineTest, LostConnectionReturnsToTheMenu) {
  Join("Ann");
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] { return b.start_level; }));
  client.client().Disconnect();
  ASSERT_TRUE(session_.StepUntil([&] { return MenuLog(client) == sc_net_work::kLostConnection; }));
  ASSERT_TRUE(session_.StepUntil([&] { return client.scene().name() == "Menu"; }));
  session_.Settle();
  // Checked again after settling, since the text must outlive the change of scene and the menu's
  // own start.
  EXPECT_EQ(MenuLog(client), sc_net_work::kLostConnection) << "the menu shows why the game ended";
}

TEST_F(OnlineTest, CreatorLeavingClosesTheGame) {
  eng::test::NetPeer& master = Join("Ann");
  // The test depends on Ann being the room's first actor, as it is her leaving that has to close
  // the game.
  ASSERT_EQ(master.actor(), 1);
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] { return b.start_level; }));
  session_.RemovePeer(master);
  ASSERT_TRUE(session_.StepUntil([&] { return MenuLog(client) == sc_net_work::kServerClosed; }));
  ASSERT_TRUE(session_.StepUntil([&] { return client.scene().name() == "Menu"; }));
  session_.Settle();
  EXPECT_EQ(MenuLog(client), sc_net_work::kServerClosed) << "the menu shows why the game ended";
}

TEST_F(OnlineTest, OfflineNeverTestsTheConnection) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(rt.LoadScene(ManagerScene()));
  // Fifty frames without a connection must neither change the scene nor leave a message for the
  // menu.
  rt.Step(50);
  EXPECT_EQ(rt.scene().name(), "Test");
  EXPECT_FALSE(eng::SavedSettings::HasKey(sc_net_work::kMenuLogKey));
}

}  // namespace
}  // namespace game_test
