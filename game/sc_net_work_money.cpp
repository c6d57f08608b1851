// The money total of the game, rank and rank score, and the saved progress with the play-time
// reward.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "game/sc_net_work.h"
#include "game_base/sc_info.h"
#include "gui/gui_label.h"
#include "gui/gui_rank.h"
#include "text/compose.h"
#include "text/sc_language.h"

using eng::SavedSettings;

namespace {

// Keeps the player's money, rank and rank score within the range of an int and turns play time
// into a reward. AddMoney and a promotion in AddRankScore both end in Save, which writes play time
// and rank values but not `money`. OpenMoneyPlus pays for the minutes between `play_timer_money`
// and `play_timer_min`, then moves the first up to the second. AddBotMoney works on the bots' own
// records instead of the `money` total.
constexpr int kTesterRankFactor = 6;
constexpr int kRewardMinutes = 10;
constexpr int kRewardPerMinute = 10;
constexpr int kNoMoneyPanel = 1;
constexpr int kRewardPanel = 2;
constexpr int kTextYouPlay = 28;
constexpr int kTextHours = 29;
constexpr int kTextMinutes = 30;

int ClampToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is formed in 64 bits and then clamped, so 2147483647 plus 1 stays at 2147483647 instead
// of overflowing.
int SaturatingAdd(int a, int b) {
  return ClampToInt(int64_t{a} + b);
}

}  // namespace

// A negative amount takes money away, and zero returns before the timer, label or sound is
// touched.
void sc_net_work::AddMoney(int _money, int _type, bool _sound, bool _max, int _max_money) {
  if (_money == 0) return;
  money = SaturatingAdd(money, _money);
  add_money = true;
  add_money_timer = 0;
  // The count builds on what is already there, while the timer starts again with each amount.
  add_money_count = SaturatingAdd(add_money_count, _money);
  // Types 0 and 1 have a label each; another type changes the money without showing one.
  gui_label* label = _type == 0 ? lab_money_add.Get() : _type == 1 ? lab_money_add2.Get() : nullptr;
  if (label) label->set_enabled(true);
  if (_sound && !sound_money.empty()) {
    eng::AudioSource* source = audio_source_effects.Get();
    eng::AudioClip* clip =
        source ? runtime().resources().Load<eng::AudioClip>(sound_money) : nullptr;
    if (clip) source->PlayOneShot(clip);
  }
  Save();
}

// Only compares; the price is not deducted here.
bool sc_net_work::CheckMoney(int _price, bool _window) {
  const bool ok = money >= _price;
  if (!ok && _window && script_windows) {
    script_windows->OpenWindowHelp(kNoMoneyPanel, 0, std::nullopt, std::nullopt);
  }
  return ok;
}

void sc_net_work::AddRankScore(int _score) {
  const sc_info* info = script_info ? script_info.Get() : sc_info::instance.Get();
  if (!info || info->rank.empty()) return;
  const int last = static_cast<int>(info->rank.size()) - 1;
  // At the last rank there is no next threshold to reach, so further score is dropped.
  if (rank >= last) return;
  if (rank < 0) {
    eng::Log::Warn("game: rank ", rank, " is outside the rank table; starting from rank 0");
    rank = 0;
  }
  // Widened before the multiplication, so a large score cannot overflow ahead of the clamp.
  const int64_t add = start_money ? int64_t{kTesterRankFactor} * _score : int64_t{_score};
  rank_score = ClampToInt(rank_score + add);
  const int threshold = info->rank[rank].next_rank_score;
  if (rank_score < threshold) return;
  // The surplus carries over: with a threshold of 100, a score of 90 plus 30 leaves 20 in the next
  // rank. One call raises the rank by one at most.
  rank_score -= threshold;
  ++rank;
  if (::gui_rank* widget = gui_rank.Get()) widget->Play(rank);
  Save();
}

void sc_net_work::Save() {
  SavedSettings::SetInt("play_timer_min", play_timer_min);
  SavedSettings::SetInt("rank", rank);
  SavedSettings::SetInt("rank_score", rank_score);
}

void sc_net_work::OpenMoneyPlus() {
  if (play_timer_min < play_timer_money + kRewardMinutes) return;
  // Must be worked out before `play_timer_money` moves. With 25 minutes played and the mark at 12,
  // the 13 minutes between them pay 130.
  const int reward = (play_timer_min - play_timer_money) * kRewardPerMinute;
  if (sc_info* info = script_info ? script_info.Get() : sc_info::instance.Get()) {
    info->AddMenuMoney(reward);
  }
  const std::string message = PlayTimeText(play_timer_min);
  // Moving the mark up to the present keeps the same minutes from being paid twice.
  play_timer_money = play_timer_min;
  SavedSettings::SetInt("play_timer_min", play_timer_min);
  SavedSettings::SetInt("play_timer_money", play_timer_money);
  if (script_windows) {
    script_windows->OpenWindowHelp(kRewardPanel, 0, message, "+" + std::to_string(reward));
  }
}

// Splits minutes into hours and a remainder, so 135 becomes 2 and 15. Without a language the
// result is empty, and a text missing from the table leaves only its own part empty.
std::string sc_net_work::PlayTimeText(int _minutes) const {
  const int hours = _minutes / 60;
  const int minutes = _minutes - 60 * hours;
  const sc_language* language = Language();
  if (!language) return {};
  auto text = [language](int id) {
    const auto t = language->Text(language->menu_text, id);
    return t ? std::string(*t) : std::string();
  };
  auto number = [language](int n) {
    return text_table::Isolate(std::to_string(n), language->language);
  };
  return text(kTextYouPlay) + " " + number(hours) + text(kTextHours) + " " + number(minutes) +
         text(kTextMinutes);
}

void sc_net_work::AddBotMoney(int _winner) {
  const ClassGameMod* mod = CurrentMod();
  if (!mod) return;
  for (const auto& ref : player_info) {
    sc_player_network* record = ref.Get();
    if (!record || !record->bot) continue;
    // Bots of the winning team get `round_money`, all others `add_money`.
    record->money =
        SaturatingAdd(record->money, record->team == _winner ? mod->round_money : mod->add_money);
  }
}
