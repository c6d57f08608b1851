// The match flow online: the master client's round and map changes reach every peer, the old
// map's buffered calls and objects stay behind, and pretend players make room for humans.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "engine/render/register_types.h"
#include "game_base/sc_info.h"
#include "gui/gui_label.h"
#include "nlohmann/json.hpp"
#include "tests/game_manager/manager_fixture.h"
#include "tests/game_manager/online_fixture.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Step = sc_net_work::EnumGameStep;
using eng::test::NetPeer;

class OnlineMatchTest : public OnlineRecordsTest {
 protected:
  OnlineMatchTest() : OnlineRecordsTest(ManagerScene(100)) {}
};

TEST_F(OnlineMatchTest, TheMastersRoundWinAndRestartReachTheClient) {
  NetPeer& ann = Join("Ann");
  NetPeer& bob = Join("Bob");
  sc_net_work& a = LoadGame(ann);
  sc_net_work& b = LoadGame(bob);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level && b.start_level; }));
  session_.Settle(200);
  const int money = b.money;
  a.game_step = Step::play;
  ann.runtime();
  a.TeamWin(0);
  ASSERT_TRUE(session_.StepUntil([&] { return b.lab_win->text == "Winner: Land0"; }));
  EXPECT_TRUE(b.lab_win->enabled());
  EXPECT_EQ(b.money, money + 3000);  // Bob plays in team 0

  // The client's own calls do not move the match.
  bob.runtime();
  eng::LogCapture capture;
  b.network_view->RPC("TeamWinRpc", eng::RpcTarget::kAll, 1);
  EXPECT_TRUE(session_.StepUntil([&] { return capture.Contains("ignored TeamWinRpc"); }));
  EXPECT_EQ(a.money, money + 3000);

  ASSERT_TRUE(session_.StepUntil([&] { return b.lab_win->text.empty(); }, 15000));
  EXPECT_FALSE(b.lab_win->enabled());
  ASSERT_TRUE(session_.StepUntil([&] { return b.game_step == Step::buy; }));
}

TEST_F(OnlineMatchTest, AMapOutsideTheCatalogueIsRefused) {
  NetPeer& ann = Join("Ann");
  sc_net_work& a = LoadGame(ann);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level; }));
  eng::LogCapture capture;
  a.ChangeMap(99);
  a.network_view->RPC("ChangeMapRpc", eng::RpcTarget::kAll, -3);
  EXPECT_TRUE(session_.StepUntil([&] {
    return capture.Contains("no map 99 in the catalogue") &&
           capture.Contains("no map -3 in the catalogue");
  })) << capture.text();
  session_.Settle(1200);
  EXPECT_NE(a.script_windows->window_index, sc_windows::kChangeMap);
  EXPECT_EQ(ann.scene().name(), "Test");
}

// Real maps, so that the catalogue names scenes to change to.
class MapChangeTest : public ::testing::Test {
 protected:
  MapChangeTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }
  static void Settings(NetPeer& peer, const std::string& name) {
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
  }
  NetPeer& Join(const std::string& name) {
    NetPeer& peer = session_.AddPeer(name);
    Settings(peer, name);
    return peer;
  }
  // A late joiner that has loaded `scene` before it enters the room, as the menu does.
  NetPeer& JoinInto(const std::string& name, const std::string& scene) {
    return session_.AddPeer(name, {}, "test", [&](NetPeer& peer) {
      Settings(peer, name);
      EXPECT_TRUE(peer.rt().LoadSceneFile(scene));
    });
  }
  static sc_net_work* Manager(NetPeer& peer) {
    peer.runtime();
    return peer.runtime().FindObjectOfType<sc_net_work>();
  }
  static int MapIndex(const std::string& scene) {
    const sc_info* info = sc_info::instance.Get();
    if (!info) return -1;
    for (size_t i = 0; i < info->map.size(); ++i) {
      if (info->map[i].name_level == scene) return static_cast<int>(i);
    }
    return -1;
  }

  eng::test::NetSession session_;
};

TEST_F(MapChangeTest, EveryPeerFollowsAndTheOldMapsCallsStayBehind) {
  NetPeer& ann = Join("Ann");
  NetPeer& bob = Join("Bob");
  for (NetPeer* peer : {&ann, &bob}) ASSERT_TRUE(peer->rt().LoadSceneFile("Yard"));
  ASSERT_TRUE(session_.StepUntil(
      [&] { return Manager(ann)->start_level && Manager(bob)->start_level; }, 8000));
  // Nobody plays here, so a round would soon end, and its restart opens the loadout on every
  // peer over the windows the calls below open; so does Bob's entry once he learns the game
  // step. The round's clock is put out of reach, and Bob has entered before the calls.
  Manager(ann)->timer = 1e5f;
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        return Manager(bob)->game_step == Step::buy &&
               Manager(bob)->script_windows->window_index == sc_windows::kLoadout;
      },
      8000));
  session_.Step(2);
  // A call buffered for late joiners on the old map.
  ann.runtime();
  Manager(ann)->network_view->RPC("OpenWindowsRpc", eng::RpcTarget::kAllBuffered, 19);
  ASSERT_TRUE(session_.StepUntil([&] { return Manager(bob)->script_windows->window_index == 19; }));

  ann.runtime();
  const int rooftops = MapIndex("Rooftops");
  ASSERT_GE(rooftops, 0);
  Manager(ann)->ChangeMap(rooftops);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return Manager(bob)->script_windows->window_index == sc_windows::kChangeMap; }));
  ASSERT_TRUE(session_.StepUntil(
      [&] { return ann.scene().name() == "Rooftops" && bob.scene().name() == "Rooftops"; },
      8000));
  ASSERT_TRUE(session_.StepUntil(
      [&] { return Manager(ann)->start_level && Manager(bob)->start_level; }, 8000));
  EXPECT_EQ(ann.client().room()->properties.at("l").GetOr<int32_t>(-1), rooftops);

  NetPeer& carl = JoinInto("Carl", "Rooftops");
  ASSERT_TRUE(session_.StepUntil([&] { return Manager(carl)->start_level; }, 8000));
  session_.Settle(500);
  EXPECT_NE(Manager(carl)->script_windows->window_index, 19);
  // The records of the old map went with it: one per player.
  for (NetPeer* peer : {&ann, &bob, &carl}) {
    size_t records = 0;
    for (const auto& r : Manager(*peer)->player_info) records += r ? 1 : 0;
    EXPECT_EQ(records, 3u) << peer->nickname();
  }
}

// Pretend players in a room of six: they come while the room is thin and leave as it fills.
class PretendPlayersTest : public ::testing::Test {
 protected:
  static constexpr const char* kRecordTemplate = "game/PlayerInfo";

  PretendPlayersTest() : session_(Server()) {
    RegisterAllGameFolders();
    nlohmann::json names = nlohmann::json::array();
    for (int i = 0; i < 40; ++i) names.push_back("Bot" + std::to_string(i));
    scene_ = WithManagerView(ManagerScene(100), {{"player_info_ob", kRecordTemplate},
                                                 {"add_fake_player", true},
                                                 {"fp_timer_max", 1},
                                                 {"bot_name", names},
                                                 {"bot_name_fake", {"Alice", "Bruno"}}});
    session_.AddTemplate(kRecordTemplate, R"({"name": "PlayerInfo", "components": [
      {"type": "network_view", "fields": {"observed_types": ["sc_player_network"]}},
      {"type": "sc_player_network"}]})");
  }
  static roomd::ServerSettings Server() {
    roomd::ServerSettings settings;
    settings.max_players_per_room = 6;
    return settings;
  }
  sc_net_work& Enter(const std::string& name) {
    NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    EXPECT_TRUE(peer.rt().LoadScene(scene_));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }
  static int FakeCopies(const sc_net_work& net) {
    int n = 0;
    for (const auto& r : net.player_info) n += r && r->fake ? 1 : 0;
    return n;
  }

  eng::test::NetSession session_;
  std::string scene_;
};

TEST_F(PretendPlayersTest, TheyFillAThinRoomAndLeaveAsHumansJoin) {
  sc_net_work& a = Enter("Ann");
  ASSERT_TRUE(session_.StepUntil([&] { return a.fake_player_info.size() >= 2; }, 20000));
  sc_net_work& b = Enter("Bob");
  ASSERT_TRUE(session_.StepUntil([&] { return b.start_level; }, 8000));
  sc_net_work& c = Enter("Carl");
  // Three humans fill half the room of six: pretend players go until none is left.
  ASSERT_TRUE(session_.StepUntil(
      [&] { return a.fake_player_info.empty() && FakeCopies(b) == 0 && FakeCopies(c) == 0; },
      20000));
  session_.Settle(300);
  EXPECT_EQ(FakeCopies(b), 0);
  const auto& props = session_.peers()[0]->client().room()->properties;
  EXPECT_EQ(props.at("fb").GetOr<int32_t>(-1), 0);
  bool left = false;
  for (const ClassLog& line : b.all_log) left |= line.type == 2 && line.text.ends_with(" left");
  EXPECT_TRUE(left) << "the client hears a pretend player leave";
}

}  // namespace
}  // namespace game_test
