// The window manager online, with two players in a room: the master's vote list counts the other
// player's votes and shows them to him while the map vote is open, a vote for an entry the list
// does not have is ignored, a window index that the master sends is opened only when the
// table has it, and a weapon bought in the shop or picked on the arc shows on the other peer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory.h"
#include "gui/gui_weapon_new.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game/yard_peer.h"
#include "tests/harness_net/net_harness.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"
#include "windows/win_weapon.h"
#include "windows/win_weapon_shop.h"

namespace windows_test {
namespace {

class WindowsOnlineTest : public ::testing::Test {
 protected:
  WindowsOnlineTest() { RegisterAllGameFolders(); }

  eng::test::NetPeer& Join(const std::string& name) {
    return game_test::JoinYardPeer(session_, name, true);
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) { return game_test::LoadYard(peer); }
  static sc_windows& Windows(sc_net_work& net) {
    return dynamic_cast<sc_windows&>(*net.script_windows);
  }
  // Both players in play on the map, each with a vote list of three entries.
  void Play() {
    eng::test::NetPeer& ann_peer = Join("Ann");
    eng::test::NetPeer& bob_peer = Join("Bob");
    bob_peer_ = &bob_peer;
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

  // The other peer's copy of `net`'s character.
  sc_weapon* CopyOn(eng::test::NetPeer& peer, sc_net_work& net) {
    const eng::network_view* view = net.script_man->GetComponent<eng::network_view>();
    eng::network_view* copy = view ? peer.View(view->view_id()) : nullptr;
    return copy ? copy->GetComponent<sc_weapon>() : nullptr;
  }

  eng::test::NetSession session_;
  sc_net_work* ann_ = nullptr;
  sc_net_work* bob_ = nullptr;
  eng::test::NetPeer* bob_peer_ = nullptr;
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

TEST_F(WindowsOnlineTest, ThePeerSeesTheWeaponBoughtInTheShopAndTheOneSwitchedToOnTheArc) {
  Play();
  sc_weapon* own = ann_->script_man->script_weapon.Get();
  ASSERT_NE(own, nullptr);
  sc_weapon* copy = CopyOn(*bob_peer_, *ann_);
  ASSERT_NE(copy, nullptr);
  // A rifle from the shop becomes Ann's weapon on Bob's screen too.
  Windows(*ann_).OpenWindow(35);
  auto* shop = ann_->runtime().FindObjectOfType<win_weapon_shop>();
  ASSERT_NE(shop, nullptr);
  shop->OpenWindow(win_weapon_shop::kWeaponsPage);
  shop->weapon_type = 3;
  shop->Activate2();
  shop->inventory->select_num = 0;
  ann_->money = 100000;
  shop->but_buy->down_pressed = true;
  session_.Step(2);
  const int rifle = own->Current()->index;
  ASSERT_EQ(rifle, ann_->CurrentMod()->team.at(0).weapon.at(3).value.at(0));
  EXPECT_TRUE(session_.StepUntil([&] { return copy->weapon_select == rifle; }));
  // Back to the first weapon from the arc.
  Windows(*ann_).OpenWindow(sc_windows::kWeaponChoice);
  auto* choice = ann_->runtime().FindObjectOfType<win_weapon>();
  ASSERT_NE(choice, nullptr);
  choice->inventory_weapon->select_num = 0;
  choice->inventory_weapon->selected = true;
  session_.Step(2);
  const int first = own->weapon.front().index;
  ASSERT_EQ(own->weapon_index, 0);
  EXPECT_EQ(Windows(*ann_).window_index, sc_windows::kHud);
  EXPECT_TRUE(session_.StepUntil([&] { return copy->weapon_select == first; }));
}

}  // namespace
}  // namespace windows_test
