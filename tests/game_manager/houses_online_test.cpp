// Houses online on the generated Yard: a purchase on the other peer goes to the master client,
// which gives the house its owner on every peer, refuses a house someone owns, and lets only
// the owner open or close it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "city/sc_houses.h"
#include "game_base/sc_player_network.h"
#include "engine/core/log.h"
#include "game/sc_net_work.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {
namespace {

constexpr int kWaitMs = 60000;

class HousesOnlineTest : public YardPairTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartPair(Mod::Standart, kWaitMs, false));
    ASSERT_TRUE(a_->IsMasterClient());
    // The master client knows who buys from the buyer's own participant record.
    ASSERT_TRUE(Wait([&] { return KnowsRecord(*a_, "id-Bob") && KnowsRecord(*b_, "id-Ann"); }));
    ann_houses_ = AddHouses(*ann_);
    bob_houses_ = AddHouses(*bob_);
  }

  static sc_houses* AddHouses(eng::test::NetPeer& peer) {
    peer.runtime();
    sc_houses* houses = peer.rt().CreateWith<sc_houses>("Houses");
    houses->house.resize(2);
    houses->LoadHouses();
    return houses;
  }

  static bool KnowsRecord(const sc_net_work& net, const std::string& index) {
    for (const auto& ref : net.player_info) {
      if (ref && ref->player && ref->index == index) return true;
    }
    return false;
  }

  bool Wait(const std::function<bool()>& done) { return session_.StepUntil(done, kWaitMs); }

  sc_houses* ann_houses_ = nullptr;
  sc_houses* bob_houses_ = nullptr;
};

TEST_F(HousesOnlineTest, AHouseBoughtOnTheOtherPeerIsHisOnBothPeers) {
  const std::string bob_id = b_->my_player_info->index;
  bob_->runtime();
  b_->BuyHouse(1, bob_id, "Bob");
  ASSERT_TRUE(Wait([&] {
    return ann_houses_->house[1].owner_index == bob_id &&
           bob_houses_->house[1].owner_index == bob_id;
  }));
  EXPECT_EQ(ann_houses_->house[1].owner_name, b_->my_player_info->name);
  EXPECT_EQ(b_->current_point, 1);
  EXPECT_FALSE(ann_houses_->house[0].HasOwner());

  // The owner opens his house for everyone; another player's switch changes nothing.
  b_->OpenHouse(true, 1);
  ASSERT_TRUE(Wait([&] { return ann_houses_->house[1].open && bob_houses_->house[1].open; }));
  eng::LogCapture capture;
  ann_->runtime();
  a_->OpenHouse(false, 1);
  ASSERT_TRUE(Wait([&] { return capture.Contains("by someone else"); }));
  EXPECT_TRUE(ann_houses_->house[1].open);
}

TEST_F(HousesOnlineTest, AHouseWithAnOwnerIsNotSoldAgain) {
  ann_->runtime();
  a_->BuyHouse(0, a_->my_player_info->index, "Ann");
  const std::string ann_id = a_->my_player_info->index;
  ASSERT_TRUE(Wait([&] { return bob_houses_->house[0].owner_index == ann_id; }));
  eng::LogCapture capture;
  bob_->runtime();
  b_->BuyHouse(0, b_->my_player_info->index, "Bob");
  ASSERT_TRUE(Wait([&] { return capture.Contains("already has an owner"); }));
  EXPECT_EQ(ann_houses_->house[0].owner_index, ann_id);
  EXPECT_EQ(bob_houses_->house[0].owner_index, ann_id);
}

}  // namespace
}  // namespace game_test
