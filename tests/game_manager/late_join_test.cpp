// A player who joins a round game on the generated Yard gets the loadout in a buy step: at once
// when he comes during one, else at the next round's; he spawns from it, the master client sees
// his character.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "characters/sc_man.h"
#include "engine/net/network_view.h"
#include "game/sc_net_work.h"
#include "gui/gui_label.h"
#include "tests/game/enter_play.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"
#include "text/list_shapes.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Step = sc_net_work::EnumGameStep;

// The translation table's index of German.
constexpr int kGerman = 6;

class LateJoinTest : public YardPairTest {
 protected:
  // Ann alone in a room of `mod` with the given round, until her game reaches `step`.
  void StartAnnUntil(Step step, int round_time, int buy_time, Mod mod = Mod::Standart) {
    ann_ = &JoinYardPeer(session_, "Ann", false);
    ann_->runtime();
    ann_->client().SetRoomProperties({{"m", static_cast<int>(mod)}, {"t", 2}});
    a_ = &LoadYard(*ann_);
    a_->round_time = round_time;
    a_->buy_time = buy_time;
    ASSERT_TRUE(session_.StepUntil([&] { return a_->game_step == step; }, 60000));
  }
  // Bob joins as the menu has him: the map loaded first, so that the room's replay of Ann's
  // record finds its template.
  void JoinBob() {
    b_ = &JoinYardLate(session_, "Bob", false);
    bob_ = session_.peers().back().get();
  }
  // Bob joins; true once his loadout window opens.
  void JoinBobUntilLoadout() {
    JoinBob();
    ASSERT_TRUE(session_.StepUntil(
        [&] { return b_->script_windows->window_index == sc_windows::kLoadout; }, 60000));
  }
  void BobPlaysAndAnnSeesHim() {
    ASSERT_TRUE(session_.StepUntil(
        [&] { return EnterPlay(bob_->runtime()) && b_->script_man != nullptr; }, 60000));
    ASSERT_TRUE(session_.StepUntil([&] { return SeesRemoteMan(*ann_); }, 60000));
    EXPECT_EQ(b_->player_info.size(), 2u) << "Bob misses Ann's record";
  }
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

TEST_F(LateJoinTest, AJoinerInTheBuyStepSpawnsInThatRound) {
  ASSERT_NO_FATAL_FAILURE(StartAnnUntil(Step::buy, 60, 40));
  const float clock = a_->timer;
  ASSERT_NO_FATAL_FAILURE(JoinBobUntilLoadout());
  ASSERT_NO_FATAL_FAILURE(BobPlaysAndAnnSeesHim());
  // Still the round Bob joined: its clock has only run down.
  EXPECT_EQ(a_->game_step, Step::buy);
  EXPECT_LT(a_->timer, clock);
}

// Until then he is told on his HUD that he waits, and how long the round still runs.
TEST_F(LateJoinTest, AJoinerInTheMiddleOfARoundSpawnsAtTheNextOne) {
  ASSERT_NO_FATAL_FAILURE(StartAnnUntil(Step::play, 20, 5));
  const float clock = a_->timer;
  JoinBob();
  const gui_label* notice = b_->lab_win.Get();
  ASSERT_NE(notice, nullptr);
  const auto waiting = [&](std::string_view text) {
    return notice->enabled() && notice->text.starts_with(text) &&
           notice->text == b_->RoundWaitText();
  };
  ASSERT_TRUE(session_.StepUntil([&] { return waiting("Wait for the next round: "); }, 60000))
      << "notice: " << notice->text;
  // In his language, from the translation table.
  bob_->runtime();
  sc_language* table = bob_->runtime().FindObjectOfType<sc_language>();
  ASSERT_NE(table, nullptr);
  table->language = kGerman;
  ASSERT_TRUE(session_.StepUntil([&] { return waiting("Warte auf die nächste Runde: "); }, 60000))
      << "notice: " << notice->text;
  table->language = text_table::kEnglish;
  EXPECT_EQ(b_->script_windows->window_index, sc_windows::kHud);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return b_->script_windows->window_index == sc_windows::kLoadout; }, 60000));
  EXPECT_FALSE(notice->enabled());
  // The loadout came with the next round: its buy step and full clock.
  EXPECT_EQ(a_->game_step, Step::buy);
  EXPECT_GT(a_->timer, clock);
  ASSERT_NO_FATAL_FAILURE(BobPlaysAndAnnSeesHim());
}

// In a mode with respawns the joiner first sees the HUD, and the loadout after a third of the
// respawn wait.
TEST_F(LateJoinTest, AJoinerInARespawnModeSpawnsAfterTheRespawnWait) {
  ASSERT_NO_FATAL_FAILURE(StartAnnUntil(Step::play, 60, 5, Mod::Revival));
  JoinBob();
  ASSERT_TRUE(session_.StepUntil([&] { return b_->re_spawn_timer > 0; }, 60000));
  EXPECT_EQ(b_->script_windows->window_index, sc_windows::kHud);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return b_->script_windows->window_index == sc_windows::kLoadout; }, 60000));
  ASSERT_NO_FATAL_FAILURE(BobPlaysAndAnnSeesHim());
}

}  // namespace
}  // namespace game_test
