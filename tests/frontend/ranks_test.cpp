// The rank button, the ranks screen and the play-time reward in menu currency.
#include <string>

#include <gtest/gtest.h>

#include "game_base/sc_info.h"
#include "gui/gui_bar.h"
#include "gui/gui_box.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_label.h"
#include "tests/frontend/menu_fixture.h"

namespace frontend_test {
namespace {

using RanksTest = MenuFixture;

TEST_F(RanksTest, PlayTimeRewardIsPaidOnce) {
  struct Case {
    int played;
    int paid;  // -1: never paid
    int reward;
    std::string message;
  };
  // The reward is 10 for each unpaid minute: 135 - 120 = 15 minutes give 150, and 45 minutes never
  // paid before give 450. The 9 minutes from 120 to 129 are too few and give nothing. The message
  // shows the whole time played, so 135 reads as 2 hours and 15 minutes.
  const Case cases[] = {{135, 120, 150, "You play 2hours'15minutes'"},
                        {129, 120, 0, ""},
                        {45, -1, 450, "You play 0hours'45minutes'"}};
  for (const Case& c : cases) {
    // The cases share one store, so it is emptied for each. show_language is then set, or the
    // first-start language window would open in place of the window under test.
    Store().DeleteAll();
    Store().SetInt("show_language", 1);
    Store().SetInt("play_timer_min", c.played);
    if (c.paid >= 0) Store().SetInt("play_timer_money", c.paid);
    // The unsettled start runs just 2 frames, so the balance is read before the reward is added.
    // Settle then gives the menu time to pay it.
    StartMenu(false);
    const int before = sc_info::instance.Get()->menu_money;
    Settle();
    EXPECT_EQ(sc_info::instance.Get()->menu_money - before, c.reward) << c.played;
    if (c.reward == 0) {
      EXPECT_EQ(windows_->window_num, sc_menu_new::kMain);
      continue;
    }
    EXPECT_EQ(windows_->window_num, sc_menu_new::kMoneyPlus);
    EXPECT_EQ(windows_->lab_money_plus.Get()->text, "+" + std::to_string(c.reward));
    EXPECT_EQ(windows_->box_money_plus.Get()->text, c.message);
    // The key keeps the minutes paid for, not an amount of money. That is what makes the next
    // start find nothing unpaid.
    EXPECT_EQ(Store().GetInt("play_timer_money"), c.played);
    const int paid_total = sc_info::instance.Get()->menu_money;
    StartMenu();
    EXPECT_EQ(sc_info::instance.Get()->menu_money, paid_total) << "paid once";
    EXPECT_EQ(windows_->window_num, sc_menu_new::kMain);
  }
}

TEST_F(RanksTest, RankListShowsEachRanksStartBonus) {
  // The rank is saved before the start, since the menu reads it while starting.
  Store().SetInt("rank", 2);
  StartMenu();
  LeaveLanguageWindow();
  Tap(windows_->button_rank);
  ASSERT_EQ(windows_->window_num, sc_menu_new::kRanks);
  const gui_inventory_hard& list = *windows_->inventory_rank.Get();
  const auto& ranks = sc_info::instance.Get()->rank;
  ASSERT_EQ(list.objects.size(), ranks.size());
  EXPECT_EQ(list.select_num, 2);
  for (size_t i = 0; i < ranks.size(); ++i) {
    EXPECT_EQ(list.objects[i].text_0, ranks[i].name);
    // The bonus grows by 2000 a rank from nothing: rank 0 shows +0 and rank 2 shows +4000.
    EXPECT_EQ(list.objects[i].text_1, "+" + std::to_string(2000 * i) + " $ at startup");
    EXPECT_EQ(list.objects[i].text_2, std::to_string(ranks[i].ads_procent) + "% advertisings");
  }
}

TEST_F(RanksTest, TheTopRankHidesTheProgressBar) {
  // This first start serves to learn how many ranks there are. The loop then starts the menu again
  // for each saved rank.
  StartMenu();
  const int top = static_cast<int>(sc_info::instance.Get()->rank.size()) - 1;
  for (const int rank : {top - 1, top}) {
    Store().SetInt("rank", rank);
    Store().SetInt("rank_score", 40);
    StartMenu();
    const gui_bar& bar = *windows_->bar_rank.Get();
    const ClassRank& r = sc_info::instance.Get()->rank[static_cast<size_t>(rank)];
    EXPECT_EQ(windows_->button_rank.Get()->text, r.name);
    // The last rank but one still has a bar and the top one does not. The bar's two counts are
    // filled in either case.
    EXPECT_EQ(bar.enabled(), rank < top) << rank;
    EXPECT_EQ(bar.count_0, static_cast<float>(r.next_rank_score));
    EXPECT_EQ(bar.count_1, 40);
  }
}

}  // namespace
}  // namespace frontend_test
