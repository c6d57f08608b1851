// The window manager online, with two players in a room: the master's vote list counts the other
// player's votes and shows them to him while the map vote is open, a vote for an entry the list
// does not have is ignored, and a window index that the master sends is opened only when the
// table has it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"

namespace windows_test {
namespace {

class WindowsOnlineTest : public ::testing::Test {
 protected:
  WindowsOnlineTest() { RegisterAllGameFolders(); }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt()->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    return peer;
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadSceneFile("Yard"));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }
  static sc_windows& Windows(sc_net_work& net) {
    return dynamic_cast<sc_windows&>(*net.script_windows);
  }
  // Both players in play on the map, each with a vote list of three entries.
  void Play() {
    eng::test::NetPeer& ann_peer = Join("Ann");
    eng::test::NetPeer& bob_peer = Join("Bob");
    ann_ = &LoadMap(ann_peer);
    bob_ = &LoadMap(bob_peer);
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          game_test::EnterPlay(ann_->runtime());
          game_test::EnterPlay(bob_->runtime());
          return ann_->script_man && bob_->script_man;
        },
        8000));
    for (sc_net_work* net : {ann_, bob_}) Windows(*net).vote_stream.resize(3);
  }

  eng::test::NetSession session_;
  sc_net_work* ann_ = nullptr;
  sc_net_work* bob_ = nullptr;
};

TEST_F(WindowsOnlineTest, TheMasterCountsEachPeersVoteOnceShowsThemWhileTheVoteIsOpenAndIgnoresBadOnes) {
  Play();
  sc_windows& ann = Windows(*ann_);
  sc_windows& bob = Windows(*bob_);
  ASSERT_NE(bob.network_view.Get(), nullptr);
  for (int bad : {3, 7, -1}) bob.Vote(bad);
  bob.Vote(1);
  ASSERT_TRUE(session_.StepUntil([&] { return ann.vote_stream[1].count == 1; }));
  // Each peer's vote counts once, whatever it votes for next.
  bob.Vote(1);
  bob.Vote(2);
  ann.Vote(2);
  ann.Vote(0);
  ASSERT_TRUE(session_.StepUntil([&] { return ann.vote_stream[2].count == 1; }));
  session_.Step(10);
  EXPECT_EQ(ann.vote_stream[0].count, 0);
  EXPECT_EQ(ann.vote_stream[1].count, 1);
  EXPECT_EQ(ann.vote_stream[2].count, 1);
  // Bob's list shows the master's counts only while the map vote is open.
  EXPECT_EQ(bob.vote_stream[1].count, 0);
  ann_->OpenWindows(sc_windows::kVote);
  ASSERT_TRUE(session_.StepUntil([&] { return bob.window_index == sc_windows::kVote; }));
  EXPECT_TRUE(session_.StepUntil([&] { return bob.vote_stream[1].count == 1; }));
  EXPECT_TRUE(session_.StepUntil([&] { return bob.vote_stream[2].count == 1; }));
}

TEST_F(WindowsOnlineTest, AWindowIndexFromTheMasterOpensOnlyWhenTheTableHasIt) {
  Play();
  sc_windows& bob = Windows(*bob_);
  ann_->OpenWindows(500);
  ann_->OpenWindows(-4);
  session_.Step(20);
  EXPECT_EQ(bob.window_index, sc_windows::kHud);
  ann_->OpenWindows(sc_windows::kMenu);
  EXPECT_TRUE(session_.StepUntil([&] { return bob.window_index == sc_windows::kMenu; }));
  EXPECT_TRUE(bob.window[sc_windows::kMenu].window->active_self());
}

}  // namespace
}  // namespace windows_test
