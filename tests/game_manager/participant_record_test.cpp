// Participant records between two peers: the owner's twelve values reach the other peer, and a
// copy refuses values that would take another record's identity or point at a missing team.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "game_base/sc_player_network.h"
#include "tests/game_manager/manager_fixture.h"
#include "tests/game_manager/online_fixture.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {
namespace {

// The manager scene, its records created over the network.
class ParticipantRecordTest : public OnlineRecordsTest {
 protected:
  ParticipantRecordTest() : OnlineRecordsTest(ManagerScene(100)) {}

  // The copy on `net`'s peer of the record with that view id.
  static sc_player_network* Copy(const sc_net_work& net, int view_id) {
    for (const auto& ref : net.player_info) {
      sc_player_network* record = ref.Get();
      const eng::network_view* view = record ? record->network_view.Get() : nullptr;
      if (view && view->view_id() == view_id) return record;
    }
    return nullptr;
  }
  // Whether `net`'s peer lists a record with that index.
  static bool Lists(const sc_net_work& net, const std::string& index) {
    for (const auto& ref : net.player_info) {
      if (const sc_player_network* record = ref.Get(); record && record->index == index) return true;
    }
    return false;
  }

  // Both peers started, each with its own record and a copy of the other's.
  void StartBoth() {
    // Both are in the room before either scene starts, so that no creation arrives before the
    // scene that holds it.
    eng::test::NetPeer& ann = Join("Ann");
    eng::test::NetPeer& bob = Join("Bob");
    a_ = &LoadGame(ann);
    b_ = &LoadGame(bob);
    ASSERT_TRUE(session_.StepUntil([&] {
      return a_->start_level && b_->start_level && a_->my_player_info && b_->my_player_info;
    }));
    mine_ = a_->my_player_info.Get();
    ASSERT_NE(mine_->network_view.Get(), nullptr);
    view_id_ = mine_->network_view->view_id();
    // Each peer knows the other by its index, whichever record's values arrive first.
    ASSERT_TRUE(session_.StepUntil([&] {
      const sc_player_network* copy = Copy(*b_, view_id_);
      return copy && copy->index == "id-Ann" && Lists(*a_, "id-Bob");
    }));
    copy_ = Copy(*b_, view_id_);
  }

  sc_net_work* a_ = nullptr;
  sc_net_work* b_ = nullptr;
  sc_player_network* mine_ = nullptr;
  sc_player_network* copy_ = nullptr;
  int view_id_ = 0;
};

TEST_F(ParticipantRecordTest, OwnersValuesReachTheOtherPeer) {
  StartBoth();
  EXPECT_FALSE(copy_->network_view->is_mine());
  mine_->name = "Ann the Bold";
  mine_->player = true;
  mine_->admin = true;
  mine_->fake = true;
  mine_->death = true;
  mine_->team = 1;
  mine_->kills = 7;
  mine_->deaths = 3;
  mine_->rank = 4;
  // Local-only values do not travel.
  mine_->bot = true;
  mine_->killer_weapon = 12;
  mine_->wt_weapon = 2;
  // The owner's frame mirrors the manager's money, rank and play time into its record.
  a_->money = 1234;
  a_->rank = 4;
  a_->play_timer_min = 9;
  ASSERT_TRUE(session_.StepUntil([&] { return copy_->kills == 7 && copy_->money == 1234; }));
  EXPECT_EQ(copy_->name, "Ann the Bold");
  EXPECT_EQ(copy_->index, "id-Ann");
  EXPECT_TRUE(copy_->player);
  EXPECT_TRUE(copy_->admin);
  EXPECT_TRUE(copy_->fake);
  EXPECT_TRUE(copy_->death);
  EXPECT_EQ(copy_->team, 1);
  EXPECT_EQ(copy_->deaths, 3);
  EXPECT_EQ(copy_->rank, 4);
  EXPECT_EQ(copy_->play_time, 9);
  EXPECT_FALSE(copy_->bot);
  EXPECT_EQ(copy_->killer_weapon, 0);
  EXPECT_EQ(copy_->wt_weapon, 0);

  // The copy's holder cannot change the record: the owner's values win on the next send.
  copy_->kills = 99;
  ASSERT_TRUE(session_.StepUntil([&] { return copy_->kills == 7; }));
  EXPECT_EQ(mine_->kills, 7);
}

TEST_F(ParticipantRecordTest, CopyRefusesAnotherRecordsIdentityAndMissingTeams) {
  StartBoth();
  const struct Case {
    const char* what;
    std::string index;
    int team;
    const char* log;
  } cases[] = {
      {"the receiving peer's own identity", "id-Bob", 0, "identity of another record"},
      {"a team past the last", "id-Ann", 2, "has team 2"},
      {"a team below the spectators", "id-Ann", -5, "has team -5"},
  };
  for (const Case& c : cases) {
    eng::LogCapture capture;
    mine_->index = c.index;
    mine_->team = c.team;
    mine_->kills = 50;
    EXPECT_TRUE(session_.StepUntil([&] { return capture.Contains(c.log); })) << c.what;
    EXPECT_EQ(copy_->index, "id-Ann") << c.what;
    EXPECT_EQ(copy_->team, 0) << c.what;
    // The whole frame is refused, not only the bad value.
    EXPECT_EQ(copy_->kills, 0) << c.what;
    EXPECT_EQ(b_->my_player_info->index, "id-Bob") << c.what;
  }
  // Sound values are taken again afterwards; a spectator's team is fine.
  mine_->index = "id-Ann";
  mine_->team = -1;
  ASSERT_TRUE(session_.StepUntil([&] { return copy_->kills == 50; }));
  EXPECT_EQ(copy_->team, -1);
}

TEST_F(ParticipantRecordTest, KillNoticeReachesTheVictimsOwner) {
  StartBoth();
  // Bob's peer holds the copy of Ann's record and tells Ann that Bob killed her.
  session_.peers()[1]->runtime();
  copy_->Killer("id-Bob", 7);
  ASSERT_TRUE(session_.StepUntil([&] { return a_->script_killer.Get() != nullptr; }));
  const sc_player_network* killer = a_->script_killer.Get();
  EXPECT_EQ(killer->index, "id-Bob");
  EXPECT_EQ(killer->killer_weapon, 7);
  EXPECT_EQ(b_->script_killer.Get(), nullptr);

  // An index that matches no record names no killer.
  a_->script_killer = nullptr;
  session_.peers()[1]->runtime();
  copy_->Killer("id-Nobody", 3);
  ASSERT_TRUE(session_.Fence(*session_.peers()[1]));
  EXPECT_EQ(a_->script_killer.Get(), nullptr);
}

}  // namespace
}  // namespace game_test
