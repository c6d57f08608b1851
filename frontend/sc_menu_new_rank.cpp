// The ranks screen and the play-time reward of the main menu.
#include <string>

#include "engine/core/saved_settings.h"
#include "frontend/sc_menu_new.h"
#include "game_base/sc_info.h"
#include "gui/gui_bar.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_label.h"

namespace {

using eng::SavedSettings;

// Shows the player's rank and pays menu money for time played. The rank button, the progress bar
// and the rank list all combine the rank table in sc_info with the saved "rank" number. The
// play-time reward works from the gap between time_server and time_money_plus, and moves the
// latter forward on each payout.
constexpr int kStartMoneyPerRank = 2000;
constexpr int kRewardPerMinute = 10;
constexpr int kUnpaidMinutes = 10;

}  // namespace

void sc_menu_new::UpdateRank() {
  const sc_info* info = script_info.Get();
  if (!info) return;
  const int r = SavedSettings::GetInt("rank");
  const ClassRank* rank = info->RankOrFirst(r);
  if (!rank) return;
  if (gui_button2* b = button_rank.Get()) {
    b->texture = rank->image;
    b->text = rank->name;
    if (b->gui_style_text) b->gui_style_text->normal.text_color = rank->color;
  }
  gui_bar* bar = bar_rank.Get();
  if (!bar) return;
  bar->count_0 = static_cast<float>(rank->next_rank_score);
  bar->count_1 = static_cast<float>(SavedSettings::GetInt("rank_score"));
  bar->_color1 = rank->color;
  // The last rank has no next one to fill towards, so the bar goes off there: with 5 ranks, r = 3
  // keeps it on and r = 4 does not. The size is cast before the subtraction, so an empty table
  // gives -1 instead of wrapping round.
  bar->set_enabled(r < static_cast<int>(info->rank.size()) - 1);
}

void sc_menu_new::LoadRankMenu() {
  const sc_info* info = script_info.Get();
  gui_inventory_hard* list = inventory_rank.Get();
  if (!info || !list) return;
  list->Reset();
  const int columns = std::max(1, static_cast<int>(list->scale.x));
  const int count = static_cast<int>(info->rank.size());
  // Rounds up so that a part-filled row still counts: 7 ranks in 3 columns give (7 + 2) / 3 = 3
  // rows. The minimum of one column above prevents a division by zero.
  list->scale.y = static_cast<float>((count + columns - 1) / columns);
  list->select_num = SavedSettings::GetInt("rank");
  const std::string at_startup = Text(&sc_language::text_cs, 1);
  const std::string advertisings = Text(&sc_language::text_cs, 2);
  for (int i = 0; i < count; ++i) {
    const ClassRank& rank = info->rank[static_cast<size_t>(i)];
    ClassISObjectHard item;
    item.index = i;
    item.image = rank.image;
    item.text_0 = rank.name;
    item.color_text_0 = rank.color;
    // Grows linearly with the rank's position: rank 0 shows +0 and rank 3 shows +6000.
    item.text_1 = "+" + std::to_string(kStartMoneyPerRank * i) + " $ " + at_startup;
    item.color_text_1 = {0, 1, 0, 1};
    item.text_2 = std::to_string(rank.ads_procent) + "% " + advertisings;
    item.color_text_2 = {1, 1, 1, 1};
    list->objects.push_back(std::move(item));
  }
}

void sc_menu_new::OpenMoneyPlus() {
  const int paid = time_money_plus;
  const int played = time_server;
  if (played < paid + kUnpaidMinutes) return;
  // Ten unpaid minutes are the threshold, not the unit; the whole gap is paid. With paid = 20 and
  // played = 95 the reward is 75 * 10 = 750, while the box shows the total time, 1 hour and 35
  // minutes.
  const int reward = (played - paid) * kRewardPerMinute;
  const int hours = played / 60;
  const int minutes = played - hours * 60;
  if (sc_info* info = script_info.Get()) info->AddMenuMoney(reward);
  if (gui_label* label = lab_money_plus.Get()) label->text = "+" + std::to_string(reward);
  if (gui_box* box = box_money_plus.Get()) {
    box->text = Text(&sc_language::menu_text, 28) + " " + std::to_string(hours) +
                Text(&sc_language::menu_text, 29) + std::to_string(minutes) +
                Text(&sc_language::menu_text, 30);
  }
  // Without moving this mark, the next call would pay for the same minutes again.
  time_money_plus = played;
  SavedSettings::SetInt("play_timer_money", played);
  ActivateWindow(kMoneyPlus, true);
}
