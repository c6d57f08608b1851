// A player who joins a round already in play on the generated Yard gets the loadout at once and
// spawns in that round, and the master client sees his character.
#include <gtest/gtest.h>

#include <vector>

#include "characters/sc_man.h"
#include "engine/net/network_view.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Step = sc_net_work::EnumGameStep;

class LateJoinTest : public YardPairTest {
 protected:
  // A character on `peer` owned by someone else.
  static bool SeesRemoteMan(eng::test::NetPeer& peer) {
    std::vector<sc_man*> men;
    peer.runtime().FindObjectsOfType(men);
    for (const sc_man* man : men) {
      const eng::network_view* view = man->object().GetComponent<eng::network_view>();
      if (view && !view->is_mine()) return true;
    }
    return false;
  }
};

TEST_F(LateJoinTest, AJoinerInTheMiddleOfARoundSpawnsInIt) {
  ann_ = &JoinYardPeer(session_, "Ann", false);
  ann_->runtime();
  ann_->client().SetRoomProperties({{"m", static_cast<int>(Mod::Standart)}, {"t", 2}});
  a_ = &LoadYard(*ann_);
  ASSERT_TRUE(session_.StepUntil([&] { return a_->game_step == Step::play; }, 60000));
  const float clock = a_->timer;

  bob_ = &JoinYardPeer(session_, "Bob", false);
  b_ = &LoadYard(*bob_);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return b_->script_windows->window_index == sc_windows::kLoadout; }, 60000));
  ASSERT_TRUE(session_.StepUntil(
      [&] { return EnterPlay(bob_->runtime()) && b_->script_man != nullptr; }, 60000));
  ASSERT_TRUE(session_.StepUntil([&] { return SeesRemoteMan(*ann_); }, 60000));
  // Still the round Bob joined: a new one would have started with its buy step and full clock.
  EXPECT_EQ(a_->game_step, Step::play);
  EXPECT_LT(a_->timer, clock);
}

}  // namespace
}  // namespace game_test
