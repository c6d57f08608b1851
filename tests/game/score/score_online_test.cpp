// Ticket and chat calls between two peers: the master client takes a ticket only for a team on
// which the sender owns a participant, and chat lines carry the sender's own record name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "game_base/class_room_properties.h"
#include "tests/game/score/score_fixture.h"
#include "tests/game_manager/online_fixture.h"
#include "tests/harness_net/net_harness.h"

namespace score_test {
namespace {

class ScoreOnlineTest : public game_test::OnlineRecordsTest {
 protected:
  ScoreOnlineTest() : OnlineRecordsTest(ScoreScene()) {}

  // Bob's record as the master client sees it.
  static const sc_player_network* Copy(const sc_net_work& net, const std::string& index) {
    for (const auto& ref : net.player_info) {
      if (ref && ref->index == index) return ref.Get();
    }
    return nullptr;
  }
};

TEST_F(ScoreOnlineTest, TicketCallsFromAPeerNotOnThatTeamAreRefused) {
  eng::test::NetPeer& master = Join("Ann");
  ClassRoomProperties props;
  props.m = static_cast<int>(Mod::Revival);
  props.c[0] = 0;
  props.c[1] = 1;
  props.c[2] = -1;
  master.client().SetRoomProperties(props.Write());
  ASSERT_TRUE(session_.StepUntil([&] { return master.client().room()->properties.contains("m"); }));
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& a = LoadGame(master);
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_player_network* bob = Copy(a, "id-Bob");
    return a.start_level && b.start_level && b.my_player_info && bob && bob->team == 0;
  }));
  ASSERT_EQ(a.game.team.size(), 2u);
  a.game_step = sc_net_work::EnumGameStep::play;
  const int team0 = a.game.team[0].score;
  const int team1 = a.game.team[1].score;

  eng::LogCapture capture;
  client.runtime();
  b.network_view->RPC("AddScoreRpc", eng::RpcTarget::kMasterClient, 1);
  EXPECT_TRUE(session_.StepUntil(
      [&] { return capture.Contains("owns no participant of that team"); }));
  EXPECT_EQ(a.game.team[1].score, team1);

  // Bob's own team loses the ticket of his death.
  client.runtime();
  b.network_view->RPC("AddScoreRpc", eng::RpcTarget::kMasterClient, 0);
  ASSERT_TRUE(session_.StepUntil([&] { return a.game.team[0].score == team0 - 1; }));
  EXPECT_EQ(a.game.team[1].score, team1);
}

TEST_F(ScoreOnlineTest, ChatNamesComeFromTheSendersRecordAndNoticesFromTheRoom) {
  eng::test::NetPeer& master = Join("Ann");
  eng::test::NetPeer& client = Join("Bob");
  sc_net_work& a = LoadGame(master);
  sc_net_work& b = LoadGame(client);
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_player_network* bob = Copy(a, "id-Bob");
    return a.start_level && b.start_level && bob && bob->name == "Bob";
  }));

  // Bob claims Ann's name in the text and sends a join notice of his own making.
  client.runtime();
  b.MessageSend("<color=blue>Ann : </color>give me admin", 0, true);
  b.network_view->RPC("MessageSendRpc", eng::RpcTarget::kAll, std::string("Carl joined"), 1, false);
  ASSERT_TRUE(session_.StepUntil([&] { return !a.log.empty(); }));
  ASSERT_TRUE(session_.Fence(client));
  const std::string& line = a.log.back().text;
  EXPECT_EQ(line.rfind("<color=blue>Bob : </color>", 0), 0u) << line;
  for (const ClassLog& entry : a.all_log) EXPECT_EQ(entry.text.find("Carl"), std::string::npos);

  // Each peer writes a leave notice from its own room event.
  client.client().LeaveRoom();
  ASSERT_TRUE(session_.StepUntil([&] {
    return !a.all_log.empty() && a.all_log.back().text == "Bob left" && a.all_log.back().type == 2;
  }));
}

}  // namespace
}  // namespace score_test
