/*
 * Checks how sc_net_work moves a game through its start, buy, play, end and restart steps in each
 * mode, and what the clock, money and frame rate displays show. A test calls Start, which saves
 * the mode, loads the manager and runs one frame. It then sets scores, records, characters or a
 * bomb directly, lets time pass with Step and reads game_step and the labels. Start has to come
 * first, because the helpers and checks work on the manager it loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "gui/gui_label.h"
#include "tests/game_manager/manager_fixture.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;
using Step = sc_net_work::EnumGameStep;

class GameLoopTest : public ManagerTest {
 protected:
  // The settings are written before Load so that the manager starts in the wanted mode. In ticket
  // modes max_score becomes each team's opening score.
  sc_net_work& Start(Mod mod, int max_score = 100) {
    rt_.settings().SetInt("mod", static_cast<int>(mod));
    rt_.settings().SetInt("bot_count", 0);
    sc_net_work& net = Load(max_score);
    rt_.Step(1, 0.1f);
    return net;
  }
  // A living character in team `team`'s list of the world registry.
  void AddLivingMan(int team) {
    sc_game* game = sc_game::Find();
    // The list only grows: adding to team 1 when it is empty makes two entries, team 0 having no
    // one.
    if (game->team_man.size() <= static_cast<size_t>(team)) game->team_man.resize(team + 1);
    game->team_man[team].man.emplace_back(rt_.CreateWith<sc_man>("Man"));
  }
  // A record is a line in the players' list, separate from a living character. A win by
  // elimination needs records in both teams but living men in only one.
  void AddRecord(int team) { net_->AddPlayerNew("Bot", "b", team, false, false, false); }
  // The cast is to a reference, so a windows object of another type throws instead of giving null.
  sc_windows& Windows() { return dynamic_cast<sc_windows&>(*net_->script_windows); }
};

struct ModeCase {
  Mod mod;
  Step first;        // after the start
  Step after_win;    // after a round win (tickets count as rounds: ten or more end the game)
  Step after_pause;  // 10 s later
};

class ModeStepsTest : public GameLoopTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeStepsTest, BuyPlayEndRestart) {
  const ModeCase& c = GetParam();
  sc_net_work& net = Start(c.mod);
  const int tickets = sc_net_work::IsTicketMode(c.mod) ? 100 : 0;
  EXPECT_EQ(net.game_step, c.first);
  EXPECT_EQ(net.game.team[0].score, tickets);
  // Before :: the name Step means the enum, as functions are ignored there; Step(4.9f) calls the
  // fixture's method that lets time pass.
  if (c.first == Step::buy) {
    EXPECT_FLOAT_EQ(net.timer, 60);
    Step(4.9f);  // clock 55.1
    EXPECT_EQ(net.game_step, Step::buy);
    // Buying lasts until the clock falls below 55, the first five seconds of the round.
    Step(0.2f);  // clock 54.9
    EXPECT_EQ(net.game_step, Step::play);
  }
  net.TeamWin(0);
  EXPECT_EQ(net.game_step, c.after_win);
  EXPECT_FLOAT_EQ(net.timer, 10);
  // The new score explains the two outcomes: a round mode has 1 and goes to end, while a ticket
  // mode has 101, which is at least ten, and goes to restart.
  EXPECT_EQ(net.game.team[0].score, tickets + 1);
  if (c.after_win == Step::end) {
    net.TeamWin(1);  // ignored during the pause
    EXPECT_EQ(net.game.team[1].score, tickets);
  }
  Step(9.5f);
  EXPECT_EQ(net.game_step, c.after_win);
  Step(0.6f);
  EXPECT_EQ(net.game_step, c.after_pause);

  // play is forced so that EndGame is called from the same step in each mode. After the pause the
  // scores must be back at their opening values.
  net.game_step = Step::play;
  net.EndGame();
  EXPECT_EQ(net.game_step, Step::restart);
  Step(10.1f);
  EXPECT_EQ(net.game_step, c.first);
  EXPECT_EQ(net.game.team[0].score, tickets);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeStepsTest,
    ::testing::Values(ModeCase{Mod::Standart, Step::buy, Step::end, Step::buy},
                      ModeCase{Mod::Bomb, Step::buy, Step::end, Step::buy},
                      ModeCase{Mod::WeaponRain, Step::buy, Step::end, Step::buy},
                      ModeCase{Mod::CaptureFlag, Step::play, Step::end, Step::play},
                      ModeCase{Mod::Revival, Step::play, Step::restart, Step::play},
                      ModeCase{Mod::WeaponTournament, Step::play, Step::restart, Step::play},
                      ModeCase{Mod::RandomWeapon, Step::play, Step::restart, Step::play},
                      ModeCase{Mod::SniperDuel, Step::play, Step::restart, Step::play},
                      ModeCase{Mod::SniperTournament, Step::play, Step::restart, Step::play},
                      ModeCase{Mod::CapturePoint, Step::play, Step::restart, Step::play}),
    [](const auto& info) {
      // The mode's value is the index into kNames, so that table must follow the enum's order. The
      // names become part of the test names, which must be unique.
      return std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(info.param.mod)].first);
    });

TEST_F(GameLoopTest, CapturePointRoundWinDoesNotStickInEnd) {
  // With 3 tickets a win makes 4, fewer than ten, so the mode reaches end here, unlike in the
  // table above, where it starts with 100.
  sc_net_work& net = Start(Mod::CapturePoint, 3);
  net.TeamWin(0);
  EXPECT_EQ(net.game_step, Step::end);
  Step(10.1f);
  EXPECT_EQ(net.game_step, Step::play);
}

TEST_F(GameLoopTest, TrainingStaysInStart) {
  sc_net_work& net = Start(Mod::Training);
  Step(100);
  EXPECT_EQ(net.game_step, Step::start);
}

TEST_F(GameLoopTest, StandartRoundEndsWhenTheClockRunsOut) {
  sc_net_work& net = Start(Mod::Standart);
  AddLivingMan(0);  // one record only: no win by elimination
  Step(59.8f);
  EXPECT_EQ(net.game_step, Step::play);
  // 59.8 s and 0.3 s together pass the 60 s of the round. The next buy step follows at once with a
  // full clock, without the ten-second pause that a win brings.
  Step(0.3f);
  EXPECT_EQ(net.game_step, Step::buy);
  EXPECT_NEAR(net.timer, 60, 0.15f);
}

TEST_F(GameLoopTest, LastTeamStandingWinsBelowFiftySeconds) {
  sc_net_work& net = Start(Mod::Standart);
  AddRecord(1);
  // Team 0 has the local player's record but no living man in the registry, so team 1 is the last
  // one standing.
  AddLivingMan(1);
  Step(9.5f);  // clock 50.4
  EXPECT_EQ(net.game_step, Step::play);
  Step(0.6f);
  EXPECT_EQ(net.game_step, Step::end);
  EXPECT_EQ(net.game.team[1].score, 1);
}

TEST_F(GameLoopTest, PlantedBombStopsTheDefendersWin) {
  sc_net_work& net = Start(Mod::Bomb);
  auto* bomb = rt_.CreateWith<sc_bomb>("Bomb");
  bomb->SetTeam(0);
  bomb->BombPlanted();
  net.game.bomb = bomb;
  AddRecord(1);
  AddLivingMan(1);
  // The teams are as in the test before, and 15 s take the clock well below fifty, so only the
  // planted bomb keeps the round going. Once its condition changes, the win comes within 0.2 s.
  Step(15);
  EXPECT_EQ(net.game_step, Step::play);
  bomb->condition = sc_bomb::EnumCondition::Taken;
  Step(0.2f);
  EXPECT_EQ(net.game_step, Step::end);
}

TEST_F(GameLoopTest, VoteWindowHoldsTheClock) {
  sc_net_work& net = Start(Mod::Standart);
  Windows().OpenWindow(sc_windows::kVote);
  // Read after the window opens, so the five seconds that follow must leave it exactly unchanged.
  const float before = net.timer;
  Step(5);
  EXPECT_FLOAT_EQ(net.timer, before);
  Windows().OpenWindow(sc_windows::kHud);
  Step(1);
  EXPECT_NEAR(net.timer, before - 1, 0.01f);
}

TEST_F(GameLoopTest, TenthRoundWinEndsTheGame) {
  sc_net_work& net = Start(Mod::Standart);
  // 9 and the win make 10, the score that ends the game in place of the round.
  net.game.team[0].score = 9;
  net.game_step = Step::play;
  const int money = net.money;
  net.TeamWin(0);
  EXPECT_EQ(net.game_step, Step::restart);
  EXPECT_EQ(net.team_winner, 0);
  EXPECT_EQ(Windows().window_index, sc_windows::kWinners);
  EXPECT_EQ(net.money, money);  // no round money for the winning round
}

TEST_F(GameLoopTest, RoundMoneyByTeam) {
  sc_net_work& net = Start(Mod::Standart);
  net.game_step = Step::play;
  const int money = net.money;
  net.TeamWin(1);
  EXPECT_EQ(net.money, money + 1400);  // the local player is in team 0
}

TEST_F(GameLoopTest, TicketsRunningOutEndTheGame) {
  sc_net_work& net = Start(Mod::Revival);
  // The score is emptied directly, with no TeamWin call: the manager has to notice it in its next
  // frame.
  net.game.team[1].score = 0;
  Step(0.1f);
  EXPECT_EQ(net.game_step, Step::restart);
}

TEST_F(GameLoopTest, CapturePointEndsWhenATeamHoldsNoPoint) {
  sc_net_work& net = Start(Mod::CapturePoint);
  net.controll_point.emplace_back(rt_.CreateWith<sc_controll_point>("Point"));
  // Team 1 is left with a count of zero, which ends the game although neither team is out of
  // tickets.
  net.game.team[0].controll_points = 1;
  Step(0.1f);
  EXPECT_EQ(net.game_step, Step::restart);
}

TEST_F(GameLoopTest, RespawnCountdownOpensTheLoadout) {
  sc_net_work& net = Start(Mod::Revival);
  EXPECT_FLOAT_EQ(net.re_spawn_timer, 10.0f / 3);
  Step(3.2f);
  EXPECT_EQ(Windows().window_index, sc_windows::kHud);
  EXPECT_EQ(net.lab_timer->text, "0.2");
  // 3.2 s and 0.2 s pass the 3.33 s of the countdown. The timer must stop at exactly 0, not run
  // below it.
  Step(0.2f);
  EXPECT_EQ(Windows().window_index, sc_windows::kLoadout);
  EXPECT_EQ(net.re_spawn_timer, 0);
}

TEST_F(GameLoopTest, RoundClockLabelsByMode) {
  sc_net_work& net = Start(Mod::Standart);
  Step(0.2f);
  EXPECT_TRUE(net.lab_round_timer->enabled());
  // About 59.8 s are left, shown as 59: the fraction is cut, not rounded up.
  EXPECT_EQ(net.lab_round_timer->text, "0:59");
  // A second Start loads the game again, so net is not used after this line.
  sc_net_work& cf = Start(Mod::CaptureFlag);
  EXPECT_FALSE(cf.lab_round_timer->enabled());
}

TEST(DrawTimeTest, Texts) {
  // Seconds have no leading zero, so 65 gives "1:5", and fractions are dropped, so 54.5 gives
  // "0:54".
  const std::pair<float, const char*> cases[] = {
      {65, "1:5"}, {59.9f, "0:59"}, {600, "10:0"}, {0, "0:0"}, {54.5f, "0:54"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(sc_net_work::DrawTime(t), text) << t;
}

TEST_F(GameLoopTest, FrameRateColour) {
  sc_net_work& net = Start(Mod::Standart);
  // Each limit belongs to the higher band: 20 is already yellow and 50 already lime.
  const std::pair<float, const char*> cases[] = {
      {19.9f, "red"}, {20, "yellow"}, {49.9f, "yellow"}, {50, "lime"}};
  for (const auto& [fps, colour] : cases) {
    net.fps = fps;
    EXPECT_EQ(net.SelectColor(), colour) << fps;
  }
}

TEST_F(GameLoopTest, MoneyChangeLabel) {
  sc_net_work& net = Start(Mod::Standart);
  Step(3.5f);  // the start money's label is gone
  EXPECT_FALSE(net.add_money);
  net.AddMoney(0, 1, false, false, 0);
  EXPECT_FALSE(net.add_money);
  net.AddMoney(-120, 1, false, false, 0);
  Step(0.1f);
  EXPECT_EQ(net.lab_money_add->text, "-120 $");
  EXPECT_EQ(net.lab_money_add->gui_style->normal.text_color, (eng::Color{1, 0, 0, 1}));
  Step(2);
  // The earlier change is still on show after 2.1 s, so the label adds the two: -120 and 200 give
  // +80. The new change also restarts the display time, which is why the label is still there 2 s
  // later and gone after 3.2 s.
  net.AddMoney(200, 1, false, false, 0);
  Step(2);
  EXPECT_EQ(net.lab_money_add->text, "+80 $");
  Step(1.2f);
  EXPECT_FALSE(net.add_money);
  EXPECT_FALSE(net.lab_money_add2->enabled());
}

}  // namespace
}  // namespace game_test
