/*
 * Checks money, rank promotion, play-time rewards and bot pay. The tests set fields on the network
 * object, make a call or step a frame, then read back fields, saved settings and help panels.
 * Start comes before those fields are set, since it loads the object that holds them. Prices,
 * thresholds and round pay come from the test scene.
 */
#include <gtest/gtest.h>

#include "engine/core/saved_settings.h"
#include "gui/gui_box.h"
#include "gui/gui_label.h"
#include "gui/gui_rank.h"
#include "tests/game/score/score_fixture.h"
#include "text/compose.h"

namespace score_test {
namespace {

TEST_F(ScoreTest, CheckMoneyShowsTheHelpOnlyWhenShort) {
  Start(Mod::Standart);
  net_->money = 300;
  // The help panels belong to the concrete window class. A cast to a reference throws if the
  // object has another type.
  sc_windows& windows = dynamic_cast<sc_windows&>(*net_->script_windows);
  // Having exactly the price is enough; 301 is the first amount that fails. The second argument
  // decides whether a failure opens the panel.
  EXPECT_TRUE(net_->CheckMoney(300, true));
  EXPECT_FALSE(windows.window_help[1].transf->active_self());
  EXPECT_FALSE(net_->CheckMoney(301, false));
  EXPECT_FALSE(windows.window_help[1].transf->active_self());
  EXPECT_FALSE(net_->CheckMoney(301, true));
  EXPECT_TRUE(windows.window_help[1].transf->active_self());
  EXPECT_EQ(windows.window_help[1].label->text, "No money");
  // The check only compares and spends nothing.
  EXPECT_EQ(net_->money, 300);
}

TEST_F(ScoreTest, AddMoneySavesProgressAndPicksTheLabel) {
  Start(Mod::Standart);
  // A recognisable value, to show that AddMoney also saves the play time.
  net_->play_timer_min = 7;
  net_->AddMoney(-1000, 5, false, false, sc_net_work::max_money);
  EXPECT_EQ(net_->money, -1000);
  EXPECT_EQ(eng::SavedSettings::GetInt("play_timer_min"), 7);
  net_->AddMoney(2000000000, 1, false, false, 0);
  // The first call brings -1000 to 1999999000. The second would pass the largest int, so the
  // balance stops there and does not wrap to a negative number.
  net_->AddMoney(2000000000, 1, false, false, 0);
  EXPECT_EQ(net_->money, 2147483647);
}

struct RankCase {
  int rank, score, add;
  bool tester;
  int want_rank, want_score;
};

class RankTest : public ScoreTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, Promotion) {
  const RankCase& c = GetParam();
  Start(Mod::Standart);
  ::gui_rank* widget = rt_.CreateWith<::gui_rank>("Rank");
  // The scene has no rank widget, so the test supplies one to see whether the promotion animation
  // starts.
  net_->gui_rank = widget;
  net_->rank = c.rank;
  net_->rank_score = c.score;
  net_->start_money = c.tester;
  net_->AddRankScore(c.add);
  EXPECT_EQ(net_->rank, c.want_rank);
  EXPECT_EQ(net_->rank_score, c.want_score);
  const bool promoted = c.want_rank > c.rank;
  EXPECT_EQ(widget->step, promoted ? ::gui_rank::EnumStep::anim : ::gui_rank::EnumStep::start);
  if (promoted) {
    EXPECT_EQ(eng::SavedSettings::GetInt("rank"), c.want_rank);
  }
}

// From rank 0, 1000 points pay the threshold of 100 and leave 900; one more point then gives 901 -
// 200 = 701 at rank 2. With tester set, 20 points are enough to leave rank 0, and the score keeps
// all 20.
INSTANTIATE_TEST_SUITE_P(Ranks, RankTest,
                         ::testing::Values(
                             // Thresholds 100, 200, 300; rank 2 is the highest.
                             RankCase{0, 0, 130, false, 1, 30}, RankCase{0, 99, 1, false, 1, 0},
                             RankCase{0, 0, 99, false, 0, 99},
                             // One promotion per call; the surplus waits.
                             RankCase{0, 0, 1000, false, 1, 900},
                             RankCase{1, 900, 1, false, 2, 701}, RankCase{2, 5, 50, false, 2, 5},
                             RankCase{0, 0, 20, true, 1, 20}));

TEST_F(ScoreTest, PlayTimeRewardAtTheTenthMinute) {
  Start(Mod::Standart);
  sc_info& info = Info();
  const int menu_money = info.menu_money;
  net_->play_timer_min = 8;
  // One frame of 0.1 s carries the timer past 60 and completes the minute.
  net_->play_timer = 59.95f;
  Step(0.1f);
  EXPECT_EQ(net_->play_timer_min, 9);
  EXPECT_EQ(info.menu_money, menu_money);
  EXPECT_EQ(net_->play_timer_money, 0);

  net_->play_timer = 59.95f;
  Step(0.1f);
  EXPECT_EQ(net_->play_timer_min, 10);
  EXPECT_EQ(info.menu_money, menu_money + 100);
  EXPECT_EQ(net_->play_timer_money, 10);
  EXPECT_EQ(eng::SavedSettings::GetInt("play_timer_money"), 10);
  const ClassWinHelp& panel = dynamic_cast<sc_windows&>(*net_->script_windows).window_help[2];
  EXPECT_TRUE(panel.transf->active_self());
  EXPECT_EQ(panel.label->text, "You play 0hours' 10minutes'");
  EXPECT_EQ(panel.label2->text, "+100");

  // The count starts again from the paid minute.
  net_->play_timer_min = 19;
  net_->OpenMoneyPlus();
  EXPECT_EQ(info.menu_money, menu_money + 100);
  net_->play_timer_min = 75;
  net_->OpenMoneyPlus();
  // 75 - 10 = 65 unpaid minutes at 10 each give 650.
  EXPECT_EQ(info.menu_money, menu_money + 100 + 650);
  EXPECT_EQ(panel.label->text, "You play 1hours' 15minutes'");
}

TEST_F(ScoreTest, PlayTimeMessageInArabicIsolatesItsNumbers) {
  // Stored before Start, so the language is already set when the scene loads.
  eng::SavedSettings::SetInt("language", text_table::kArabic);
  Start(Mod::Standart);
  net_->play_timer_min = 75;
  net_->OpenMoneyPlus();
  const ClassWinHelp& panel = dynamic_cast<sc_windows&>(*net_->script_windows).window_help[2];
  // U+2066 and U+2069 open and close a left-to-right isolate, which keeps each number in place
  // within the right-to-left sentence.
  EXPECT_EQ(panel.label->text, "لقد لعبت \u20661\u2069ساعات \u206615\u2069دقائق");
}

TEST_F(ScoreTest, BotsArePaidByTheRoundResult) {
  Start(Mod::Bomb);
  sc_man* winner = AddMan("Win", 0);
  sc_man* loser = AddMan("Lose", 1);
  net_->AddBotMoney(0);
  // Team 0 won: its bot gets the scene's round_money and the loser gets add_money. The local
  // player's record is not paid here.
  EXPECT_EQ(winner->player_info->money, 3000);
  EXPECT_EQ(loser->player_info->money, 1400);
  EXPECT_EQ(net_->my_player_info->money, 0);
}

}  // namespace
}  // namespace score_test
