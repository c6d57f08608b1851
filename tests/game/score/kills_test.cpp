/*
 * Checks what a kill changes: ladder step, money, kill count, rank score, health, kill feed,
 * killer window and team tickets. The broader tests pass a killer and a victim to AddKill, while
 * the ladder and ticket tests also call the narrower methods directly. A victim counts only when
 * it is dead and has a player record, which is what AddVictim sets up; characters from AddMan are
 * alive. Expected amounts follow from the numbers in ScoreScene.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/score/score_fixture.h"

namespace score_test {
namespace {

using Step = sc_net_work::EnumGameStep;

// One ladder change: the step and score before, the kind of kill (plus is false for a team kill),
// and the step and score after.
struct LadderCase {
  Mod mod;
  int step, score;
  bool plus;
  int want_step, want_score;
};

class LadderTest : public ScoreTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderTest, OneKill) {
  const LadderCase& c = GetParam();
  Start(c.mod);
  sc_man* man = AddMan("Bot", 0);
  // The starting point is written straight into the record, so a row tests one change without the
  // kills leading up to it.
  man->player_info->wt_weapon = c.step;
  man->player_info->wt_score = c.score;
  net_->WTAddScore(*man, c.plus);
  EXPECT_EQ(man->player_info->wt_weapon, c.want_step);
  EXPECT_EQ(man->player_info->wt_score, c.want_score);
}

// The scene's weapon ladder has six entries and its sniper ladder four, so the last steps are 5
// and 3. In the row that starts at step 2 with score 1, the kill makes 2, which is enough: the
// step becomes 3 and the score returns to 0.
INSTANTIATE_TEST_SUITE_P(Steps, LadderTest,
                         ::testing::Values(
                             // First kill on step 0 moves on; step 2 needs two kills.
                             LadderCase{Mod::WeaponTournament, 0, 0, true, 1, 0},
                             LadderCase{Mod::WeaponTournament, 2, 0, true, 2, 1},
                             LadderCase{Mod::WeaponTournament, 2, 1, true, 3, 0},
                             // The last step gains nothing.
                             LadderCase{Mod::WeaponTournament, 5, 0, true, 5, 0},
                             // Team kills: nothing on step 0; below 0 drops a step.
                             LadderCase{Mod::WeaponTournament, 0, 0, false, 0, 0},
                             LadderCase{Mod::WeaponTournament, 3, 0, false, 2, 0},
                             LadderCase{Mod::WeaponTournament, 3, 1, false, 3, 0},
                             // A step beyond the ladder drops to its last step.
                             LadderCase{Mod::WeaponTournament, 9, 0, false, 5, 0},
                             // Sniper ladder: step w needs w + 2 kills.
                             LadderCase{Mod::SniperTournament, 0, 0, true, 0, 1},
                             LadderCase{Mod::SniperTournament, 0, 1, true, 1, 0},
                             LadderCase{Mod::SniperTournament, 1, 2, true, 2, 0},
                             LadderCase{Mod::SniperTournament, 3, 0, true, 3, 0},
                             LadderCase{Mod::SniperTournament, 2, 0, false, 1, 0},
                             // Other modes keep no ladder.
                             LadderCase{Mod::Revival, 0, 0, true, 0, 0}));

// Kills needed for each step, counted through the kill credit.
TEST_F(ScoreTest, LadderKillsPerStep) {
  // Each list is one shorter than its ladder, because no number of kills leaves the last step.
  const std::pair<Mod, std::vector<int>> cases[] = {
      {Mod::WeaponTournament, {1, 1, 2, 2, 3}},
      {Mod::SniperTournament, {2, 3, 4}},
  };
  for (const auto& [mod, want] : cases) {
    // Loads the scene anew for each mode, so the bot has to be added after it.
    Start(mod);
    sc_man* bot = AddMan("Bot", 0);
    std::vector<int> kills_per_step;
    int kills = 0;
    // The cap of 40 ends the loop if the ladder stops moving; the test then fails on the
    // comparison and does not hang.
    for (int i = 0; i < 40 && kills_per_step.size() < want.size(); ++i) {
      const int before = bot->player_info->wt_weapon;
      net_->PlayerKill(bot, AddVictim("V" + std::to_string(i), 1));
      ++kills;
      // The kill that moves the bot on is counted for the step it leaves.
      if (bot->player_info->wt_weapon != before) {
        kills_per_step.push_back(kills);
        kills = 0;
      }
    }
    EXPECT_EQ(kills_per_step, want) << static_cast<int>(mod);
    EXPECT_EQ(bot->player_info->wt_weapon, static_cast<int>(want.size()));
  }
}

TEST_F(ScoreTest, TeamKillByThePlayerCostsMoneyAndAKill) {
  Start(Mod::Revival);
  net_->money = 500;
  net_->my_player_info->kills = 3;
  sc_man* mate = AddVictim("Mate", 0, 4);
  Game().AddKill(me_, mate, 1);
  // A team kill costs 1000 and the balance may go below zero: 500 becomes -500.
  EXPECT_EQ(net_->money, -500);
  EXPECT_EQ(net_->my_player_info->kills, 2);
  EXPECT_EQ(net_->rank_score, 0);
  EXPECT_EQ(Game().kill_count, 0);
  ASSERT_EQ(Feed().element.size(), 1u);
  EXPECT_EQ(Feed().element[0].text1, "Player");
  EXPECT_EQ(Feed().element[0].text2, "Mate");
}

TEST_F(ScoreTest, EnemyKillByThePlayer) {
  Start(Mod::Revival);
  me_->health = 50;
  sc_man* enemy = AddVictim("Enemy", 1, 2);
  Game().AddKill(me_, enemy, 1);
  // The kill money plus 500 for each rank of the victim: 300 + 1000 = 1300.
  EXPECT_EQ(net_->money, kKillMoney + 500 * 2);
  EXPECT_EQ(net_->my_player_info->kills, 1);
  // Twice the victim's rank plus one, so 5 for rank 2.
  EXPECT_EQ(net_->rank_score, 2 * 2 + 1);
  EXPECT_EQ(Game().kill_count, 1);
  EXPECT_EQ(me_->health, 70);  // Revival heals the killer
  ASSERT_EQ(Feed().element.size(), 1u);
  // The killer's colour comes first, then the victim's; blue and red are the scene's colours for
  // teams 0 and 1.
  EXPECT_EQ(Feed().element[0].color1, (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(Feed().element[0].color2, (eng::Color{1, 0, 0, 1}));
}

TEST_F(ScoreTest, KillsWithoutHealOrByOthers) {
  Start(Mod::Standart);
  me_->health = 50;
  Game().AddKill(me_, AddVictim("Enemy", 1), 1);
  EXPECT_EQ(me_->health, 50);

  // A bot's kill pays its record twice the kill money; bots killing bots leave no line.
  sc_man* bot = AddMan("Bot", 0);
  // Taken after the player's own kill, which may have added a line, so only later changes count.
  const size_t lines = Feed().element.size();
  Game().AddKill(bot, AddVictim("Other", 1, 1), 1);
  // Twice 300, plus 500 for the victim's rank 1, gives 1100.
  EXPECT_EQ(bot->player_info->money, 2 * kKillMoney + 500);
  EXPECT_EQ(bot->player_info->kills, 1);
  EXPECT_EQ(Feed().element.size(), lines);

  // A fake participant has its bot flag cleared, so its kill does reach the feed.
  sc_man* fake = AddMan("Fake", 0, false, true);
  Game().AddKill(fake, AddVictim("Third", 1), 1);
  EXPECT_EQ(Feed().element.size(), lines + 1);

  // A living victim or a missing record credits nothing.
  sc_man* alive = AddMan("Alive", 1);
  Game().AddKill(bot, alive, 1);
  // Made without AddPlayerNew and so without a record. It is marked dead so that only the missing
  // record can stop the credit.
  sc_man* nobody = rt_.CreateWith<sc_man>("Nobody");
  nobody->death = true;
  Game().AddKill(bot, nobody, 1);
  EXPECT_EQ(bot->player_info->kills, 1);
}

TEST_F(ScoreTest, KillerWindowOpensAndCloses) {
  Start(Mod::Standart);
  sc_man* bot = AddMan("Bot", 1);
  // The last argument marks the victim's record as a player's.
  sc_man* victim = AddVictim("Victim", 0, 0, true);
  Game().AddKill(bot, victim, 101);
  EXPECT_EQ(net_->script_killer.Get(), bot->player_info.Get());
  EXPECT_EQ(bot->player_info->killer_weapon, 101);
  // Frames last 0.1 s, so the checks fall on both sides of each change: the window is closed at
  // 1.4 s and open at 1.6 s, still open at 6.4 s and closed again at 6.7 s.
  Step(1.4f);
  EXPECT_EQ(net_->script_windows->window_index, sc_windows::kHud);
  Step(0.2f);
  EXPECT_EQ(net_->script_windows->window_index, 28);
  Step(4.8f);
  EXPECT_EQ(net_->script_windows->window_index, 28);
  Step(0.3f);
  EXPECT_EQ(net_->script_windows->window_index, sc_windows::kHud);
}

TEST_F(ScoreTest, TicketLossOnlyInPlayForAnExistingTeam) {
  Start(Mod::Revival);
  sc_man* bot = AddMan("Bot", 1);
  net_->AddScore(*bot);
  EXPECT_EQ(net_->game.team[1].score, 99);
  // Once the round has ended, a death no longer costs a ticket.
  net_->game_step = Step::end;
  net_->AddScore(*bot);
  EXPECT_EQ(net_->game.team[1].score, 99);

  // Back in play, so that the team number is the only reason left to refuse the calls.
  net_->game_step = Step::play;
  eng::LogCapture capture;
  // Only teams 0 and 1 exist; 2 is the first number past the end.
  for (int team : {-1, 2, 1000}) net_->AddScoreRpc(team);
  EXPECT_TRUE(capture.Contains("ignored AddScoreRpc for team 2"));
  EXPECT_EQ(net_->game.team[0].score, 100);
  EXPECT_EQ(net_->game.team[1].score, 99);

  // No tickets outside the ticket modes.
  Start(Mod::Standart);
  const int before = net_->game.team[1].score;
  net_->AddScore(*AddMan("Bot", 1));
  EXPECT_EQ(net_->game.team[1].score, before);
}

}  // namespace
}  // namespace score_test
