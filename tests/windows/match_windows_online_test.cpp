// The match windows with three players in a room: the master counts one vote per peer, a tie
// goes to the map listed first and every peer sees the change; the admin panel acts for the
// master client only; a chat line reaches every peer's log under the sender's own name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/network_view.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "game_base/catalogue_records.h"
#include "gui/gui_button2.h"
#include "gui/gui_maps.h"
#include "gui/gui_mobile_label.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game/yard_peer.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"
#include "windows/win_chat.h"
#include "windows/win_list.h"
#include "windows/win_vote.h"

namespace windows_test {
namespace {

constexpr int kLongWait = 60000;

class MatchWindowsOnlineTest : public ::testing::Test {
 protected:
  MatchWindowsOnlineTest() { RegisterAllGameFolders(); }

  eng::test::NetPeer& Join(const std::string& name) {
    return game_test::JoinYardPeer(session_, name, true);
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) { return game_test::LoadYard(peer); }
  // Three players in play on Yard, in a mode whose vote lists the team maps.
  void Play() {
    std::vector<eng::test::NetPeer*> joined;
    for (const char* name : {"Ann", "Bob", "Cara"}) joined.push_back(&Join(name));
    for (eng::test::NetPeer* peer : joined) peers_.push_back(&LoadMap(*peer));
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          bool all = true;
          for (sc_net_work* net : peers_) {
            game_test::EnterPlay(net->runtime());
            all = all && net->script_man && Players(*net) == 3;
          }
          return all;
        },
        kLongWait));

    for (sc_net_work* net : peers_) net->type_mod = WorldRules::EnumMod::Bomb;
  }
  static size_t Players(const sc_net_work& net) {
    size_t n = 0;
    for (const auto& r : net.player_info) n += r && r->player;
    return n;
  }
  static sc_windows& Windows(sc_net_work& net) {
    return dynamic_cast<sc_windows&>(*net.script_windows);
  }
  template <class T>
  static T& Window(sc_net_work& net) {
    return *net.runtime().FindObjectOfType<T>(true);
  }
  bool AllAt(int window) {
    for (sc_net_work* net : peers_) {
      if (Windows(*net).window_index != window) return false;
    }
    return true;
  }
  // Positions of the vote list whose map is not the one loaded.
  static std::vector<int> OtherMaps(const gui_maps& grid) {
    std::vector<int> out;
    for (size_t i = 0; i < grid.map.size(); ++i) {
      if (grid.map[i]->name_level != "Yard") out.push_back(static_cast<int>(i));
    }
    return out;
  }

  eng::test::NetSession session_;
  std::vector<sc_net_work*> peers_;
};

TEST_F(MatchWindowsOnlineTest, OneVoteCountsPerPeerATieGoesToTheFirstListedAndEveryPeerChanges) {
  Play();
  sc_net_work& ann = *peers_[0];
  sc_net_work& bob = *peers_[1];
  sc_net_work& cara = *peers_[2];
  ann.VoteMap();
  ASSERT_TRUE(session_.StepUntil([&] { return AllAt(sc_windows::kVote); }));
  win_vote& master = Window<win_vote>(ann);
  win_vote& bobs = Window<win_vote>(bob);
  win_vote& caras = Window<win_vote>(cara);
  ASSERT_NE(bobs.network_view.Get(), nullptr);
  const std::vector<int> others = OtherMaps(*master.list_maps);
  ASSERT_GE(others.size(), 2u);
  const int first = others[0];
  const int second = others[1];
  master.Vote(second);
  bobs.Vote(first);
  // Bob's window sends nothing more, and a forged second call from his peer is not counted.
  bobs.Vote(second);
  bobs.network_view->RPC("VoteRpc", eng::RpcTarget::kMasterClient, second);
  const auto counts = [](win_vote& w, int a, int b) {
    return w.list_maps->map[a]->vote_count == 1 && w.list_maps->map[b]->vote_count == 1;
  };
  ASSERT_TRUE(session_.StepUntil([&] { return counts(master, first, second); }));
  // Cara sees the master's counts.
  EXPECT_TRUE(session_.StepUntil([&] { return counts(caras, first, second); }));
  ASSERT_TRUE(session_.Fence(*session_.peers()[1]));
  EXPECT_EQ(master.list_maps->map[second]->vote_count, 1);
  master.timer = 0.02f;
  ASSERT_TRUE(session_.StepUntil([&] { return master.map != nullptr; }));
  EXPECT_EQ(master.map, master.list_maps->map[first]);
  const int index = master.map->index;
  EXPECT_TRUE(session_.StepUntil([&] { return caras.list_maps->map[first]->voted; }));
  ASSERT_TRUE(session_.StepUntil([&] { return AllAt(sc_windows::kChangeMap); }, kLongWait));
  for (sc_net_work* net : peers_) EXPECT_EQ(net->change_map_name, index) << net->player_name;
}

TEST_F(MatchWindowsOnlineTest, MostVotesForTheCurrentMapCloseTheVoteOnEveryPeer) {
  Play();
  sc_net_work& ann = *peers_[0];
  const int before = ann.change_map_name;
  ann.VoteMap();
  ASSERT_TRUE(session_.StepUntil([&] { return AllAt(sc_windows::kVote); }));
  win_vote& master = Window<win_vote>(ann);
  const std::vector<int> others = OtherMaps(*master.list_maps);
  ASSERT_FALSE(others.empty());
  // Ann and Bob take this map, Cara another.
  for (int p : {0, 1}) {
    Window<win_vote>(*peers_[p]).but_this_map->down_pressed = true;
  }
  Window<win_vote>(*peers_[2]).Vote(others[0]);
  ASSERT_TRUE(session_.StepUntil([&] {
    const int here = master.VoteThisMap();
    return master.list_maps->map[here]->vote_count == 2 &&
           master.list_maps->map[others[0]]->vote_count == 1;
  }));
  master.timer = 0.02f;
  ASSERT_TRUE(session_.StepUntil([&] { return AllAt(sc_windows::kHud); }));
  session_.Settle(300);
  for (sc_net_work* net : peers_) {
    EXPECT_EQ(Windows(*net).window_index, sc_windows::kHud);
    EXPECT_EQ(net->change_map_name, before);
  }
}

TEST_F(MatchWindowsOnlineTest, TheAdminPanelActsForTheMasterOnlyAndTheMenuListsEveryone) {
  Play();
  sc_net_work& ann = *peers_[0];
  sc_net_work& bob = *peers_[1];
  for (sc_net_work* net : peers_) net->OpenMenu();
  session_.Step(2);
  win_list& bobs = Window<win_list>(bob);
  win_list& anns = Window<win_list>(ann);
  EXPECT_FALSE(bobs.admin_window->active_self());
  EXPECT_TRUE(anns.admin_window->active_self());
  for (sc_net_work* net : peers_) {
    size_t listed = 0;
    for (const MatchRules::TeamRows& team : net->Teams()) listed += team.members->size();
    EXPECT_EQ(listed + net->Spectators().size(), 3u) << net->player_name;
  }
  // Presses reaching Bob's hidden panel change nothing anywhere.
  std::vector<int> scores;
  for (const ClassTeam& team : ann.game.team) scores.push_back(team.score);
  for (gui_button2* b : {bobs.but_add_bot.Get(), bobs.but_restart.Get(), bobs.but_votemap.Get()}) {
    b->down_pressed = true;
  }
  // Bob's frames handle the presses; what they sent, and what the master did about it, arrives.
  session_.Step(2);
  ASSERT_TRUE(session_.Fence(*session_.peers()[1]));
  ASSERT_TRUE(session_.Fence(*session_.peers()[0]));
  for (sc_net_work* net : peers_) {
    EXPECT_EQ(net->player_info.size(), 3u) << net->player_name;
    EXPECT_EQ(Windows(*net).window_index, sc_windows::kMenu) << net->player_name;
  }
  std::vector<int> after;
  for (const ClassTeam& team : ann.game.team) after.push_back(team.score);
  EXPECT_EQ(after, scores);
  // The master's add-bot button adds a bot that every peer sees.
  anns.but_add_bot->down_pressed = true;
  EXPECT_TRUE(session_.StepUntil([&] {
    for (sc_net_work* net : peers_) {
      if (net->player_info.size() != 4) return false;
    }
    return true;
  }, kLongWait));
}

TEST_F(MatchWindowsOnlineTest, AChatLineReachesEveryPeerUnderTheSendersOwnName) {
  Play();
  sc_net_work& bob = *peers_[1];
  Windows(bob).OpenWindow(sc_windows::kChat);
  win_chat& chat = Window<win_chat>(bob);
  // A name typed over the prefix does not change whose line it is.
  bob.player_name = "Ann";
  chat.lab_message->text = "hi all";
  chat.but_send->down_pressed = true;
  const std::string line = "<color=blue>Bob : </color>hi all";
  const auto has = [&](const sc_net_work& net) {
    return !net.log.empty() && net.log.back().text == line;
  };
  ASSERT_TRUE(session_.StepUntil([&] { return has(*peers_[0]) && has(*peers_[2]) && has(bob); }));
  EXPECT_EQ(chat.lab_message->text, "");
  EXPECT_EQ(peers_[0]->all_log.back().text, line);
}

}  // namespace
}  // namespace windows_test
