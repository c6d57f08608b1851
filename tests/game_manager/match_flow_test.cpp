// The match flow offline: whole games to their end and restart, the loadouts a reset hands out,
// round pay for bots, the scene clear-up, bots and pretend players, spectators and balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "game/modes/sc_bomb.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "gui/gui_label.h"
#include "nlohmann/json.hpp"
#include "tests/game_manager/manager_fixture.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;
using Step = sc_net_work::EnumGameStep;
using nlohmann::json;

// The manager scene with weapon ladders, wearables, bot names and a sniper list for the duel.
std::string LoadoutScene(int max_score) {
  // Edits the parsed base scene rather than keeping a second one. The manager must be the first
  // component of the object named "Network", or the fields land elsewhere.
  json scene = json::parse(ManagerScene(max_score));
  for (auto& ob : scene["objects"]) {
    if (ob["name"] != "Network") continue;
    json& net = ob["components"][0]["fields"];
    for (json& c : net["country"]) {
      // The loadout cases below take their expected numbers from these lists: 1 for slot 0, 3 for
      // slot 2, a ladder of five weapons and a sniper ladder of two.
      c["weapon"] = json::array({{{"value", {1, 6}}}, {{"value", {2}}}, {{"value", {3}}}});
      c["weapon_wt"] = {11, 12, 13, 14, 15};
      c["weapon_st"] = {21, 22};
      c["armor"] = {31};
      c["helmet"] = {32};
      c["backpack"] = 33;
    }
    // The duel's loadout must show 41 in slot 2, a number no other list here holds.
    net["game"]["game_mod"][7]["random_weapon"] = {41};
    json names = json::array();
    for (int i = 0; i < 40; ++i) names.push_back("Bot" + std::to_string(i));
    net["bot_name"] = names;
    // Two names only, so a test that adds six pretend players also meets some whose name is not
    // from this list.
    net["bot_name_fake"] = {"Alice", "Bruno"};
  }
  return scene.dump();
}

class MatchFlowTest : public ManagerTest {
 protected:
  // The settings go in before the scene loads, and one step lets the manager start the game. It
  // also sets net_, which Windows() and Bots() read, so call it before them.
  sc_net_work& Start(Mod mod, int bots = 0, int teams = 2, int max_score = 100) {
    rt_.settings().SetInt("mod", static_cast<int>(mod));
    rt_.settings().SetInt("bot_count", bots);
    rt_.settings().SetInt("teams", teams);
    EXPECT_TRUE(rt_.LoadScene(LoadoutScene(max_score)));
    net_ = rt_->FindObjectOfType<sc_net_work>();
    rt_.Step(1, 0.1f);
    return *net_;
  }
  // The cast to a reference throws std::bad_cast if the manager holds another kind of window
  // object, so a wrong scene fails here and not later.
  sc_windows& Windows() { return dynamic_cast<sc_windows&>(*net_->script_windows); }
  sc_game& Game() { return *sc_game::Find(); }
  // A character listed in the registry, as the spawn service lists one.
  sc_man* ListedMan(const std::string& name) {
    sc_man* man = rt_.CreateWith<sc_man>(name);
    Game().man.emplace_back(man);
    return man;
  }
  // A snapshot of raw pointers. Ask again after bots are added or removed instead of keeping the
  // result.
  std::vector<sc_player_network*> Bots() {
    std::vector<sc_player_network*> out;
    for (const auto& r : net_->bot_info) out.push_back(r.Get());
    return out;
  }
};

// --- Whole games.

struct GameCase {
  // One whole game: the mode, the way it is brought to its end, and the step in which a new round
  // or game begins.
  Mod mod;
  bool by_rounds;  // ended by ten round wins, else by a team's tickets running out
  Step first;
};

class WholeGameTest : public MatchFlowTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGameTest, PlaysToTheEndAndRestarts) {
  const GameCase& c = GetParam();
  sc_net_work& net = Start(c.mod, 2, 2, 20);
  ASSERT_EQ(net.game_step, c.first);
  // What each team's score must be after the restart: the full 20 tickets in a ticket mode,
  // otherwise 0.
  const int tickets = sc_net_work::IsTicketMode(c.mod) ? 20 : 0;
  if (c.by_rounds) {
    // Nine wins for team 1 each end only the round, with the HUD still up. The tenth, after the
    // loop, ends the game.
    for (int round = 1; round < 10; ++round) {
      // Set by hand because Standart and Bomb begin a round in buy, and the win is meant to fall
      // in play. Before :: the name Step means the enum, while Step(10.1f) calls the fixture's
      // method.
      net.game_step = Step::play;
      net.TeamWin(1);
      ASSERT_EQ(net.game_step, Step::end) << "round " << round;
      EXPECT_EQ(Windows().window_index, sc_windows::kHud);
      Step(10.1f);
      ASSERT_EQ(net.game_step, c.first) << "round " << round;
    }
    net.game_step = Step::play;
    net.TeamWin(1);
  } else {
    // Team 1 has run out and team 0 has 3 left, so the next step must end the game with team 0 as
    // the winner.
    net.game.team[0].score = 3;
    net.game.team[1].score = 0;
    Step(0.1f);
  }
  EXPECT_EQ(net.game_step, Step::restart);
  EXPECT_EQ(net.team_winner, c.by_rounds ? 1 : 0);
  EXPECT_EQ(Windows().window_index, sc_windows::kWinners);
  // Set while the winners are shown, so the 0 checked below can only come from the restart.
  net.my_player_info->kills = 7;
  Step(10.1f);
  EXPECT_EQ(net.game_step, c.first);
  for (const ClassTeam& team : net.game.team) EXPECT_EQ(team.score, tickets);
  EXPECT_EQ(net.my_player_info->kills, 0);
  for (sc_player_network* bot : Bots()) EXPECT_EQ(bot->kills, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, WholeGameTest,
                         ::testing::Values(GameCase{Mod::Standart, true, Step::buy},
                                           GameCase{Mod::Bomb, true, Step::buy},
                                           GameCase{Mod::CaptureFlag, true, Step::play},
                                           GameCase{Mod::Revival, false, Step::play},
                                           GameCase{Mod::CapturePoint, false, Step::play},
                                           GameCase{Mod::WeaponTournament, false, Step::play},
                                           GameCase{Mod::SniperTournament, false, Step::play}),
                         [](const auto& info) {
                           return std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(
                                                                              info.param.mod)]
                                                  .first);
                         });

TEST_F(MatchFlowTest, TheBombChangesSidesEveryGame) {
  sc_net_work& net = Start(Mod::Bomb);
  auto* bomb = rt_.CreateWith<sc_bomb>("Bomb");
  // Put into the manager by hand after the start, so the first RestartGame below is the first to
  // handle this bomb.
  net.game.bomb = bomb;
  net.RestartGame();
  EXPECT_EQ(bomb->team, 1);
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::OnBase);
  // Gives the round restart something to undo: the bomb goes back to base but keeps its team. Only
  // a new game changes the side, here to 1 and then back to 0.
  bomb->condition = sc_bomb::EnumCondition::Planted;
  net.RestartRound();
  EXPECT_EQ(bomb->team, 1);
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::OnBase);
  net.RestartGame();
  EXPECT_EQ(bomb->team, 0);
}

TEST_F(MatchFlowTest, ControlPointsGoOutFromTheStartTeam) {
  sc_net_work& net = Start(Mod::CapturePoint, 0, 3);
  for (int i = 0; i < 5; ++i) {
    // As a game leaves them: taken over, half-way through an attack.
    sc_controll_point* point = rt_.CreateWith<sc_controll_point>("Point");
    point->current_team = 1;
    point->attack_team = 2;
    point->procent = 30;
    net.controll_point.emplace_back(point);
  }
  // With three teams the points go to 2, 0 and 1, counting on from the start team and wrapping
  // round. The last two stay without an owner, as -1, so each team holds one point.
  net.start_team = 2;
  net.SetControllPoints();
  const int owners[] = {2, 0, 1, -1, -1};
  for (int i = 0; i < 5; ++i) {
    const sc_controll_point& point = *net.controll_point[i];
    EXPECT_EQ(point.current_team, owners[i]) << i;
    EXPECT_EQ(point.attack_team, -1) << i;
    EXPECT_FLOAT_EQ(point.procent, 100) << i;
  }
  // The start team moves on as well: 2 + 1 wraps to 0, so the next deal begins with another team.
  EXPECT_EQ(net.start_team, 0);
  for (const ClassTeam& team : net.game.team) EXPECT_EQ(team.controll_points, 1);
}

TEST_F(MatchFlowTest, WithAdminEverySecondGameEndOpensTheVote) {
  sc_net_work& net = Start(Mod::Revival);
  net.admin = true;
  net.EndGame();
  // Both game ends get the same wait, so the missing vote after the first is not just a matter of
  // looking too early.
  Step(1.2f);
  EXPECT_NE(Windows().window_index, sc_windows::kVote);
  // Puts the manager back into play so that the second call ends a running game too.
  net.game_step = Step::play;
  net.EndGame();
  Step(1.2f);
  EXPECT_EQ(Windows().window_index, sc_windows::kVote);
}

// --- Loadouts.

struct LoadoutCase {
  // One reset: the mode and rung going in, then the loadout and rung coming out. 0 means that
  // nothing was handed out for that place.
  Mod mod;
  int wt_weapon;  // the record's ladder rung before the reset
  int slot0, clips0, slot2, backpack, armor;
  int rung_after;
};

class ModeLoadoutTest : public MatchFlowTest, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(ModeLoadoutTest, ResetHandsOutTheModesLoadout) {
  const LoadoutCase& c = GetParam();
  sc_net_work& net = Start(c.mod);
  net.my_player_info->wt_weapon = c.wt_weapon;
  net.ResetPlayerInfo();
  const ClassPlayerInfo& info = net.player_current_info;
  EXPECT_EQ(info.weapon[0].weapon, c.slot0);
  EXPECT_EQ(info.weapon[0].clips, c.clips0);
  EXPECT_EQ(info.weapon[2].weapon, c.slot2);
  if (c.slot2 > 0) {
    EXPECT_EQ(info.weapon[2].clips, 6);
  }
  EXPECT_EQ(info.backpack, c.backpack);
  EXPECT_EQ(info.armor, c.armor);
  // Armour health comes with the armour: 100 if any was handed out, 0 if none.
  EXPECT_EQ(info.armor_health, c.armor > 0 ? 100 : 0);
  EXPECT_EQ(net.my_player_info->wt_weapon, c.rung_after);
  EXPECT_EQ(info.team, 0);
}

// A rung past the end of the ladder is pulled back to its last entry and stored that way. Rung 7
// of five weapons becomes 4 and gives 15, and rung 5 of two sniper rifles becomes 1 and gives 22.
// Rung 2 is in range, gives 13 and stays.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLoadoutTest,
    ::testing::Values(LoadoutCase{Mod::Standart, 0, 1, 3, 0, 0, 0, 0},
                      LoadoutCase{Mod::Bomb, 0, 1, 3, 0, 0, 0, 0},
                      LoadoutCase{Mod::WeaponTournament, 7, 15, 9999, 0, 0, 0, 4},
                      LoadoutCase{Mod::WeaponTournament, 2, 13, 9999, 0, 0, 0, 2},
                      LoadoutCase{Mod::SniperTournament, 5, 22, 9999, 0, 0, 0, 1},
                      LoadoutCase{Mod::WeaponRain, 0, 0, 0, 0, 0, 0, 0},
                      LoadoutCase{Mod::RandomWeapon, 0, 1, 6, 3, 33, 31, 0},
                      LoadoutCase{Mod::SniperDuel, 0, 1, 6, 41, 33, 0, 0}),
    [](const auto& info) {
      // The rung is part of the name because WeaponTournament appears twice, with 7 and 2, and
      // gtest rejects equal names.
      return std::string(eng::EnumNames<Mod>::kNames[static_cast<size_t>(info.param.mod)].first) +
             std::to_string(info.param.wt_weapon);
    });

TEST_F(MatchFlowTest, TheRoundsWeaponsCarryIntoTheLoadout) {
  sc_net_work& net = Start(Mod::Bomb);
  ClassWeapon rifle;
  rifle.index = 14;
  rifle.type_inventory = 1;
  rifle.clips = 2;
  ClassWeapon grenade;
  grenade.index = 8;
  grenade.type_inventory = 3;
  grenade.clips = 1;
  grenade.bullets = 1;
  // type_inventory picks the place: the rifle with 1 goes to weapon slot 1, while the entry with 3
  // goes to the grenade list. Its one clip and one bullet come out as two grenades of index 8.
  net.player_weapon = {rifle, grenade};
  // The gaps are there to be closed: 5, 7 and 9 must move to the front in the same order, with
  // zeros behind them.
  net.player_current_info.inventory = {0, 5, 0, 7, 0, 9};
  net.UpdateWeapon();
  const ClassPlayerInfo& info = net.player_current_info;
  EXPECT_EQ(info.weapon[1].weapon, 14);
  EXPECT_EQ(info.weapon[1].clips, 2);
  EXPECT_EQ(info.weapon[0].weapon, 1);  // the slot it did not touch
  const std::array<int, 7> grenades{8, 8, 0, 0, 0, 0, 0};
  EXPECT_EQ(info.grenade, grenades);
  const std::array<int, 6> items{5, 7, 9, 0, 0, 0};
  EXPECT_EQ(info.inventory, items);
}

TEST_F(MatchFlowTest, ResetParamsLevelKeepsKillsAndDeaths) {
  sc_net_work& net = Start(Mod::Standart);
  sc_player_network& me = *net.my_player_info;
  me.kills = 4;
  me.deaths = 2;
  me.wt_score = 3;
  net.money = 99;
  // The level reset clears the ladder score and puts the money back to 800 but leaves kills and
  // deaths alone. The full reset further down clears those two as well.
  net.ResetPlayerParamsLevel();
  EXPECT_EQ(me.kills, 4);
  EXPECT_EQ(me.deaths, 2);
  EXPECT_EQ(me.wt_score, 0);
  EXPECT_EQ(net.money, 800);
  net.ResetPlayerParams();
  EXPECT_EQ(me.kills, 0);
  EXPECT_EQ(me.deaths, 0);
}

// --- Round pay and the scene clear-up.

TEST_F(MatchFlowTest, BotsArePaidByTheRoundResult) {
  sc_net_work& net = Start(Mod::Standart, 4);
  // Makes sure the loops below have bots to check, as they would pass on an empty list.
  ASSERT_EQ(Bots().size(), 4u);
  for (sc_player_network* bot : Bots()) EXPECT_EQ(bot->money, 800);
  net.game_step = Step::play;
  net.TeamWin(1);
  for (sc_player_network* bot : Bots()) {
    // From 800, a bot of the winning team 1 ends with 3800 and one of the losing team with 2200.
    EXPECT_EQ(bot->money, 800 + (bot->team == 1 ? 3000 : 1400)) << bot->name;
  }
}

TEST_F(MatchFlowTest, RoundWinClearsTheSceneAfterDelaysAndARestartAtOnce) {
  sc_net_work& net = Start(Mod::Standart);
  sc_man* a = ListedMan("A");
  sc_man* b = ListedMan("B");
  auto* car = rt_.CreateWith<sc_vehicle>("Car");
  Game().vehicle.emplace_back(car);
  // A Ref turns false once its object is destroyed, which the raw pointers cannot show.
  eng::Ref<sc_man> ra(a), rb(b);
  eng::Ref<sc_vehicle> rcar(car);
  net.game_step = Step::play;
  net.TeamWin(0);
  // Stops just short of the first delay. The next step brings the time since the win to 5.1 s,
  // just past the last one.
  Step(1.9f);
  EXPECT_TRUE(ra && rb && rcar) << "nothing goes before 2 s";
  Step(3.2f);
  EXPECT_FALSE(ra || rb || rcar) << "everything is gone after 5 s";

  // A new character for the second half: RestartRound must remove it within one short step,
  // without the delays of a round win, and empty the registry too.
  sc_man* c = ListedMan("C");
  eng::Ref<sc_man> rc(c);
  net.RestartRound();
  Step(0.1f);
  EXPECT_FALSE(rc);
  EXPECT_TRUE(Game().man.empty());
}

TEST_F(MatchFlowTest, TheFirstGameLeavesTheScenesOwnCharacters) {
  // Does not use Start, which already runs a step: the actor has to be listed before the manager's
  // first one. net_ is not set here, so helpers that read it cannot be used.
  rt_.settings().SetInt("mod", 0);
  rt_.settings().SetInt("bot_count", 0);
  ASSERT_TRUE(rt_.LoadScene(LoadoutScene(100)));
  eng::Ref<sc_man> actor(ListedMan("Actor"));
  rt_.Step(5, 0.1f);
  EXPECT_TRUE(actor);
}

// --- Bots and pretend players.

TEST_F(MatchFlowTest, BotsFillTheTeamsAndGiveTheirNamesBack) {
  sc_net_work& net = Start(Mod::Revival, 12);
  // Forty names and 32 kept back: eight bots at most.
  EXPECT_EQ(Bots().size(), 8u);
  // Sorts the records into their teams before the sizes are read. Eight bots and the player make
  // nine, split 5 and 4.
  net.SortList();
  EXPECT_EQ(net.game.team[0].player_info.size(), 5u);  // with the player
  EXPECT_EQ(net.game.team[1].player_info.size(), 4u);
  // RemBot takes the bot at the front of the list, so its name is read while the record still
  // exists. The name must then be last in the pool.
  const std::string oldest = net.bot_info.front()->name;
  const size_t participants = net.player_info.size();
  net.RemBot();
  Step(0.1f);
  EXPECT_EQ(net.bot_info.size(), 7u);
  EXPECT_EQ(net.player_info.size(), participants - 1);
  EXPECT_EQ(net.bot_name_temp.back(), oldest);
  // Goes back to eight, so the name given up can be used for a new bot. The argument false asks
  // for a plain bot, true for a pretend player.
  net.AddBot(false);
  EXPECT_EQ(Bots().size(), 8u);
}

TEST_F(MatchFlowTest, PretendPlayersLookLikePlayersAndLeaveWithALine) {
  sc_net_work& net = Start(Mod::Revival);
  for (int i = 0; i < 6; ++i) net.AddBot(true);
  ASSERT_EQ(net.fake_player_info.size(), 6u);
  for (const auto& ref : net.fake_player_info) {
    EXPECT_TRUE(ref->fake);
    // Not flagged as a bot, though its index carries the "bot - " mark. Code that looks at one of
    // the two must not expect the other to agree.
    EXPECT_FALSE(ref->bot);
    EXPECT_NE(ref->index.find("bot - "), std::string::npos);
    EXPECT_GE(ref->rank, 0);
    EXPECT_LE(ref->rank, 5);
  }
  const std::string name = net.fake_player_info.front()->name;
  // Read before the removal, which takes this front record away. Only a name that came from the
  // pool goes back into it, so the pool grows by one or stays as it is.
  const bool pooled = net.fake_player_info.front()->fake_name;
  const size_t pool = net.bot_name_fake.size();
  net.RemFakePlayer();
  EXPECT_EQ(net.fake_player_info.size(), 5u);
  EXPECT_EQ(net.all_log.back().text, name + " left");
  EXPECT_EQ(net.bot_name_fake.size(), pool + (pooled ? 1 : 0));
}

TEST_F(MatchFlowTest, ABotResetTouchesBotsOnly) {
  sc_net_work& net = Start(Mod::Revival, 2);
  net.AddBot(true);
  // Marks every record, the player's and the pretend player's included, so that whatever a reset
  // touches shows.
  for (const auto& ref : net.player_info) {
    ref->kills = 5;
    ref->money = 77;
  }
  // With false the bots get their starting money back but keep their kills. With true the kills go
  // as well. The pretend player must keep 5 and 77 through both calls.
  net.RestartBotInfo(false);
  for (sc_player_network* bot : Bots()) {
    EXPECT_EQ(bot->kills, 5);
    EXPECT_EQ(bot->money, 800);
  }
  net.RestartBotInfo(true);
  for (sc_player_network* bot : Bots()) EXPECT_EQ(bot->kills, 0);
  EXPECT_EQ(net.fake_player_info.front()->kills, 5);
  EXPECT_EQ(net.fake_player_info.front()->money, 77);
}

TEST_F(MatchFlowTest, SpectatingTwiceComesBackToTheLoadoutsTeam) {
  sc_net_work& net = Start(Mod::Revival);
  // Only the loadout's team is changed, so coming back to 1 shows that the second call reads it
  // from there.
  net.player_current_info.team = 1;
  net.Spectator();
  EXPECT_EQ(net.my_player_info->team, -1);
  // Emptied so that the last check can see the second call fill it up again.
  net.re_spawn_timer = 0;
  net.Spectator();
  EXPECT_EQ(net.my_player_info->team, 1);
  EXPECT_FLOAT_EQ(net.re_spawn_timer, net.re_spawn_timer_max);
}

TEST_F(MatchFlowTest, BalanceMovesThePlayerToATeamTwoSmaller) {
  sc_net_work& net = Start(Mod::Revival, 0, 3);
  // Team 0 with 5 and team 2 with 3 differ by two, so the player moves over and all three teams
  // have 4.
  const int sizes[] = {4, 4, 3};  // with the player in team 0: 5, 4, 3
  for (int t = 0; t < 3; ++t) {
    for (int i = 0; i < sizes[t]; ++i) net.AddPlayerNew("B", "b", t, false, false, false);
  }
  net.StartBalance();
  EXPECT_EQ(net.my_player_info->team, 2);
  EXPECT_EQ(net.player_current_info.team, 2);
  EXPECT_EQ(net.game.team[2].player_info.size(), 4u);
}

// --- Radio lines.

struct RadioCase {
  // Used as the test's name, so it may hold only letters, digits and underscores and must differ
  // from row to row.
  const char* what;
  bool radio;      // the player's option
  bool important;  // the line's
  bool dead;       // the local character's
  int language;
  bool plays;
};

class RadioTest : public MatchFlowTest, public ::testing::WithParamInterface<RadioCase> {
 protected:
  RadioTest() {
    // The null backend lets a source report that it is playing without a sound device. It is added
    // in the constructor so that it is there before any scene loads.
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
  }
  // The manager with a radio source, one voice set (language 0) and a living character.
  sc_net_work& StartRadio() {
    sc_net_work& net = Start(Mod::Bomb);
    radio_ = rt_.CreateWith<eng::AudioSource>("Radio");
    net.audio_source_radio = radio_;
    // Each line gets one clip set only, so a language above 0 has none of its own.
    Game().sound_bomb_planted = {ClassAudioClip{{"sounds/radio0_planted.wav"}}};
    Game().sound_team_damage = {ClassAudioClip{{"sounds/radio0_damage.wav"}}};
    net.script_man = rt_.CreateWith<sc_man>("Me");
    return net;
  }
  eng::AudioSource* radio_ = nullptr;
};

TEST_P(RadioTest, PlaysByOptionLineAndLife) {
  const RadioCase& c = GetParam();
  sc_net_work& net = StartRadio();
  net.radio = c.radio;
  net.script_man->death = c.dead;
  auto* table = rt_.CreateWith<sc_language>("Language");
  table->language = c.language;
  net.script_language = table;
  net.Radio(c.important ? sc_net_work::EnumRadio::BombPlanted : sc_net_work::EnumRadio::Damage,
            100, c.important);
  EXPECT_EQ(radio_->is_playing(), c.plays);
  // The flag describes the line being played, so it is checked only when this line got through.
  if (c.plays) {
    EXPECT_EQ(net.radio_important, c.important);
  }
}

// An important line plays whatever the option says and even when the character is dead. A plain
// one needs the option on and a living character. Language 3 has no set here and the line must
// still be heard.
INSTANTIATE_TEST_SUITE_P(
    Lines, RadioTest,
    ::testing::Values(RadioCase{"OffImportant", false, true, false, 0, true},
                      RadioCase{"OffPlain", false, false, false, 0, false},
                      RadioCase{"OnPlain", true, false, false, 0, true},
                      RadioCase{"DeadPlain", true, false, true, 0, false},
                      RadioCase{"DeadImportant", true, true, true, 0, true},
                      RadioCase{"LanguageWithoutItsOwnSet", true, false, false, 3, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RadioTest, AnImportantLineDropsEveryOtherUntilItEnds) {
  sc_net_work& net = StartRadio();
  net.radio = true;
  net.Radio(sc_net_work::EnumRadio::BombPlanted, 100, true);
  ASSERT_TRUE(radio_->is_playing());
  net.Radio(sc_net_work::EnumRadio::Damage, 100, false);
  // The source is playing either way, so the flag is what tells the lines apart: a plain line that
  // got through would have set it to false.
  EXPECT_TRUE(net.radio_important) << "the plain line was dropped";
  // Ends the important line by hand. The same plain call that was dropped before must now play and
  // clear the flag.
  radio_->Stop();
  net.Radio(sc_net_work::EnumRadio::Damage, 100, false);
  EXPECT_TRUE(radio_->is_playing());
  EXPECT_FALSE(net.radio_important);
}

}  // namespace
}  // namespace game_test
