// The match windows offline on a shipped map: the winners' order, the map vote deciding on its
// own, the map change notice, the in-game menu's admin panel and pretend-player key, the killer,
// the chat and the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/canvas.h"
#include "game_base/sc_info.h"
#include "game_base/world_assets.h"
#include "gui/gui_box.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "gui/gui_maps.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_tumbler.h"
#include "tests/hud/hud_fixture.h"
#include "text/sc_language.h"
#include "windows/win_change_map.h"
#include "windows/win_chat.h"
#include "windows/win_dialog.h"
#include "windows/win_killer.h"
#include "windows/win_list.h"
#include "windows/win_vote.h"
#include "windows/win_winner.h"

namespace windows_test {
namespace {

// Finds the network object and the window manager in the scene that the HUD fixture loads. The
// tests open a window by its index, set flags or fields of its widgets as a touch would, step some
// frames and read the state that results.
class MatchWindowsTest : public hud_test::HudFixture {
 protected:
  // The base set-up has to run first, since the search needs its runtime and scene. A failed
  // assertion here also keeps the test body from running, so the tests use net_ and windows_
  // without checking them again.
  void SetUp() override {
    HudFixture::SetUp();
    net_ = rt_->FindObjectOfType<sc_net_work>();
    ASSERT_NE(net_, nullptr);
    // The cast gives null for a missing object and for one of another type, so the assertion below
    // covers both.
    windows_ = dynamic_cast<sc_windows*>(net_->script_windows.Get());
    ASSERT_NE(windows_, nullptr);
  }
  // The index and T have to name the same window, because the search goes by type alone and does
  // not look at the index. The frame between lets the window update once. Callers check the result
  // for null.
  template <class T>
  T* Open(int index) {
    windows_->OpenWindow(index);
    Step(1);
    return rt_->FindObjectOfType<T>();
  }
  sc_player_network* Bot(const std::string& name, int kills, int deaths) {
    sc_player_network* r = net_->AddPlayerNew(name, name, 0, false, false, false);
    r->kills = kills;
    r->deaths = deaths;
    return r;
  }
  // Counts in frames of 0.02 s and rounds to the nearest one: 10.1 s gives 505 frames. Without the
  // added half, a quotient a hair under a whole number would lose a frame.
  void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
  // Gives the text of the current language, or the empty string for whichever list is asked when
  // text_0 has no languages. The list and the id are not range checked, so both must exist once
  // text_0 is filled.
  const std::string& Text(const sc_language::List& list, int id) const {
    const sc_language& t = *windows_->script_language;
    return t.text_0.empty() ? empty_ : list[t.language].text[id];
  }
  // Positions of the vote list whose map is not the one loaded.
  std::vector<int> OtherMaps(const gui_maps& grid) const {
    // Collects positions, not map pointers, because the grid's select_num and Vote() are both
    // given a position.
    std::vector<int> out;
    for (size_t i = 0; i < grid.map.size(); ++i) {
      if (grid.map[i]->name_level != "Yard") out.push_back(static_cast<int>(i));
    }
    return out;
  }

  sc_net_work* net_ = nullptr;
  sc_windows* windows_ = nullptr;
  // A member, since Text() returns a reference that has to outlive the call.
  std::string empty_;
};

TEST_F(MatchWindowsTest, TheWinnersAreTheFiveBestByKillsLessDeathsEarlierFirstOnATie) {
  // Clears the scores of those already listed, so that the numbers below decide alone. It has to
  // come before the player's own score is set, or it could wipe that too.
  for (const auto& ref : net_->player_info) ref->kills = ref->deaths = 0;
  net_->my_player_info->kills = -20000;  // never listed
  // Kills less deaths give A 2, B 10, C 2, D -10001, E 0 and F 7. D falls below the floor of
  // -10000, which leaves five names.
  Bot("A", 3, 1);
  Bot("B", 10, 0);
  Bot("C", 5, 3);  // ties with A: A came first
  Bot("D", 0, 10001);
  Bot("E", 1, 1);
  Bot("F", 7, 0);
  auto* w = Open<win_winner>(sc_windows::kWinners);
  ASSERT_NE(w, nullptr);
  std::vector<std::string> names;
  for (const auto& r : w->player_info) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "F", "A", "C", "E"}));
  // With fewer participants the list is as long as theirs, less those at -10000 or below.
  for (const auto& r : std::vector(net_->player_info)) {
    // The loop runs over a copy, as erasing from the list being walked would invalidate its
    // iterators. Erasing keeps the order, so A and then D remain and back() is D.
    if (r->name != "A" && r->name != "D") net_->player_info.erase(std::find(net_->player_info.begin(), net_->player_info.end(), r));
  }
  net_->player_info.back()->deaths = 10000;  // D: -10000 is not above the floor
  // Called a second time on the same window, so the list of five has to be replaced and not added
  // to.
  w->AddTops();
  ASSERT_EQ(w->player_info.size(), 1u);
  EXPECT_EQ(w->player_info[0]->name, "A");
}

// The three cases share one scene and reopen the same window, so the vote counts have to start
// from zero at each opening: a vote left over from the second case would make the total 2 in the
// third.
TEST_F(MatchWindowsTest, OfflineTheVoteIsCountedDirectlyAndThePlayersOwnWindowDecides) {
  struct Case {
    const char* what;
    bool vote;
    bool for_this_map;
    bool changes;
  };
  // A mode of the team maps, Yard first.
  net_->type_mod = WorldRules::EnumMod::Bomb;
  for (const Case& c : {Case{"no votes", false, false, false},
                        Case{"the current map", true, true, false},
                        Case{"another map", true, false, true}}) {
    SCOPED_TRACE(c.what);
    auto* vote = Open<win_vote>(sc_windows::kVote);
    ASSERT_NE(vote, nullptr);
    // With no network view there is nothing to send a vote through, so the count has to change
    // right here.
    EXPECT_EQ(vote->network_view.Get(), nullptr);
    gui_maps& grid = *vote->list_maps;
    // One entry could be the loaded map alone, and the third case needs another one to vote for.
    ASSERT_GE(grid.map.size(), 2u);
    const std::vector<int> others = OtherMaps(grid);
    ASSERT_FALSE(others.empty());
    if (c.vote && c.for_this_map) vote->but_this_map->down_pressed = true;
    if (c.vote && !c.for_this_map) {
      // A choice in the grid is a position plus the selected flag, which the window picks up in
      // the next frames. The last other map is taken here and the first one for the repeated vote.
      grid.select_num = others.back();
      grid.selected = true;
    }
    Step(2);
    if (c.vote) {
      EXPECT_FALSE(grid.can_select || grid.selected) << "the grid stops taking choices";
      // A second vote of the same opening is ignored.
      vote->Vote(others.front());
    }
    // Summed over the whole grid, so that a second vote shows whichever map it went to: it would
    // make the total 2.
    int total = 0;
    for (const ClassMap* m : grid.map) total += m->vote_count;
    EXPECT_EQ(total, c.vote ? 1 : 0);
    // Just over ten seconds, after which the window has decided.
    Seconds(10.1f);
    if (!c.changes) {
      EXPECT_EQ(windows_->window_index, sc_windows::kHud);
      // No votes and a vote for the loaded map end alike: no map is chosen and the HUD returns.
      EXPECT_EQ(vote->map, nullptr);
      continue;
    }
    ASSERT_NE(vote->map, nullptr);
    EXPECT_EQ(vote->map, grid.map[others.back()]);
    EXPECT_TRUE(vote->map->voted);
    // The map's own index is what change_map_name receives. It can differ from the position in the
    // grid, which the vote used.
    const int index = vote->map->index;
    // The chosen map stays for about two seconds before the change notice opens, hence the second
    // wait.
    Seconds(2.1f);
    EXPECT_EQ(windows_->window_index, sc_windows::kChangeMap);
    EXPECT_EQ(net_->change_map_name, index);
  }
}

TEST_F(MatchWindowsTest, TheThisMapButtonVotesForTheFirstMapWhenTheSceneIsNotListed) {
  net_->type_mod = WorldRules::EnumMod::Bomb;
  auto* vote = Open<win_vote>(sc_windows::kVote);
  ASSERT_NE(vote, nullptr);
  gui_maps& grid = *vote->list_maps;
  // Renames every entry that matches the loaded scene, so the search for the current map finds
  // nothing and has to fall back to position 0.
  for (ClassMap* m : grid.map) {
    if (m->name_level == "Yard") m->name_level = "Elsewhere";
  }
  EXPECT_EQ(vote->VoteThisMap(), 0);
  vote->but_this_map->down_pressed = true;
  Step(2);
  // One vote in total after the direct call and the button press together.
  EXPECT_EQ(grid.map.front()->vote_count, 1);
}

TEST_F(MatchWindowsTest, TheMapChangeNoticeShowsTheComingMapTheModeAndTheRules) {
  const sc_info& catalogue = *windows_->script_info;
  ASSERT_GE(catalogue.map.size(), 2u);
  // Entry 1 is used so that a notice stuck on the first map would fail. The rules are mixed for
  // the same reason: a switch that ignores its rule cannot pass all three checks.
  net_->change_map_name = 1;
  net_->friendly_fire = true;
  net_->drop_weapon = false;
  net_->tps = true;
  const sc_language& table = *windows_->script_language;
  // Two neighbouring difficulties share a text: 1 and 2 read entry 0, 5 reads entry 2, and 9 and
  // 10 read entry 4. That fits (difficulty - 1) / 2 in whole numbers.
  for (const auto& [difficulty, text] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {5, 2}, {9, 4}, {10, 4}}) {
    // Set before the window opens, so that each pass checks a label filled from the new value.
    net_->bot_difficulty = difficulty;
    auto* notice = Open<win_change_map>(sc_windows::kChangeMap);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->loading_bot_difficulty->text,
              Text(table.menu_text, 13) + " - " + Text(table.bot_difficulty, text))
        << difficulty;
  }
  auto* notice = rt_->FindObjectOfType<win_change_map>();
  EXPECT_EQ(notice->loading_map->text, catalogue.map[1].name);
  EXPECT_EQ(notice->loading_map->texture, catalogue.map[1].res_image.path);
  EXPECT_EQ(notice->loading_mod_name->text, Text(table.mod, static_cast<int>(net_->type_mod)));
  // The switches show the rules, and go back to them after a touch.
  notice->loading_dropweapon->locked = true;
  Step(1);
  EXPECT_TRUE(notice->loading_friendlifire->locked);
  EXPECT_FALSE(notice->loading_dropweapon->locked);
  EXPECT_TRUE(notice->loading_tps->locked);
  EXPECT_EQ(notice->loading_tps->text, Text(table.menu_text, 15));
}

TEST_F(MatchWindowsTest, TheAdminPanelAddsAndRemovesBotsOfflineAndIsHiddenInTraining) {
  auto* menu = Open<win_list>(sc_windows::kMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->admin_window->active_self());
  const size_t bots = net_->bot_info.size();
  // Setting the flag stands for a press of the button, which the menu handles in the next frame.
  menu->but_add_bot->down_pressed = true;
  Step(1);
  EXPECT_EQ(net_->bot_info.size(), bots + 1);
  menu->but_del_bot->down_pressed = true;
  Step(1);
  EXPECT_EQ(net_->bot_info.size(), bots);
  // Closes the menu before the mode changes, so that the next opening decides afresh whether the
  // panel shows.
  windows_->DefaultWindow();
  net_->type_mod = WorldRules::EnumMod::Training;
  menu = Open<win_list>(sc_windows::kMenu);
  EXPECT_FALSE(menu->admin_window->active_self());
  // A press that reaches the hidden panel changes nothing.
  menu->but_add_bot->down_pressed = true;
  Step(1);
  EXPECT_EQ(net_->bot_info.size(), bots);
}

TEST_F(MatchWindowsTest, AWindowOverTheHudKeepsTheControlsAndTheRadarHiddenThroughARespawn) {
  eng::Object* controls = windows_->input.Get();
  ASSERT_NE(controls, nullptr);
  // A missing radar script gives null here and fails the assertion below, where calling through it
  // would crash.
  const auto* radar = windows_->script_radar ? windows_->script_radar->GetComponent<eng::Canvas>()
                                             : nullptr;
  ASSERT_NE(radar, nullptr);
  ASSERT_NE(Open<win_list>(sc_windows::kMenu), nullptr);
  // A respawn under the menu switches the player's input set.
  player_->ActivateInput(sc_player::EnumInputSet::None);
  player_->SetPlayer(man_);
  Step(2);
  EXPECT_FALSE(controls->active_self());
  EXPECT_FALSE(radar->enabled());
  // Closing the menu has to bring both back, so hiding them must not outlast the window.
  windows_->DefaultWindow();
  Step(1);
  EXPECT_TRUE(controls->active_self());
  EXPECT_TRUE(radar->enabled());
}

TEST_F(MatchWindowsTest, TheSpectatorButtonSwitchesAndItsCaptionFollows) {
  auto* menu = Open<win_list>(sc_windows::kMenu);
  ASSERT_NE(menu, nullptr);
  const sc_language& table = *windows_->script_language;
  EXPECT_EQ(menu->but_spectator->text, Text(table.text_0, 97));
  menu->but_spectator->down_pressed = true;
  Step(2);
  // Team -1 marks a spectator, who is also entered in spector_player. The second press leads back
  // to team 0.
  EXPECT_EQ(net_->my_player_info->team, -1);
  EXPECT_EQ(net_->game.spector_player.size(), 1u);
  EXPECT_EQ(menu->but_spectator->text, Text(table.menu_text, 1));
  menu->but_spectator->down_pressed = true;
  Step(2);
  EXPECT_EQ(net_->my_player_info->team, 0);
}

TEST_F(MatchWindowsTest, ElevenPressesOfFBringThePretendPlayerLimitRoundToWhereItStarted) {
  // Starts from zero, so that press i must leave i % 11: the limit climbs to 10 and the eleventh
  // press returns it to 0.
  net_->fake_player_max = 0;
  auto* menu = Open<win_list>(sc_windows::kMenu);
  ASSERT_NE(menu, nullptr);
  for (int i = 1; i <= 11; ++i) {
    eng::test::TapKey(rt_, *input_, eng::KeyCode::F, 0.02f);
    EXPECT_EQ(net_->fake_player_max, i % 11) << i;
  }
  // The last press leaves nearly five seconds on the timer, and 5.1 s more run it out. A timer
  // started by the first press and not renewed would already be lower.
  EXPECT_GT(menu->timer_fp, 4.9f);
  Seconds(5.1f);
  EXPECT_LE(menu->timer_fp, 0);
}

TEST_F(MatchWindowsTest, TheKillerWindowNamesABotKillerOnlyAndShowsWhatHeKilledWith) {
  const auto* registry = windows_->script_game.Get();
  ASSERT_FALSE(registry->weapon.empty());
  ASSERT_FALSE(registry->tex_kill_list.empty());
  sc_player_network* bot = Bot("Rex", 0, 0);
  // A small number is a position in the weapon registry, so name and picture come from weapon[0].
  bot->killer_weapon = 0;
  net_->script_killer = bot;
  auto* killer = Open<win_killer>(sc_windows::kKiller);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(killer->lab_name->text, "Rex");
  EXPECT_EQ(killer->lab_weapon->text, registry->weapon[0].name);
  EXPECT_EQ(killer->lab_weapon->texture, registry->weapon[0].image);
  EXPECT_EQ(killer->lab_rank->text, windows_->script_info->rank.at(0).name);
  // A human killer by a kill picture: no name, no weapon text.
  sc_player_network* human = net_->my_player_info.Get();
  // Numbers from 100 select a kill picture instead of a weapon: 100 gives entry 0 of
  // tex_kill_list.
  human->killer_weapon = 100;
  net_->script_killer = human;
  // No frame is stepped before the checks, so opening the window must itself fill the labels.
  windows_->OpenWindow(sc_windows::kKiller);
  EXPECT_EQ(killer->lab_name->text, "");
  EXPECT_EQ(killer->lab_weapon->texture, registry->tex_kill_list[0]);
  EXPECT_EQ(killer->lab_weapon->text, "");
  // Without a killer record the window keeps what it showed.
  net_->script_killer = nullptr;
  windows_->OpenWindow(sc_windows::kKiller);
  EXPECT_EQ(killer->lab_weapon->texture, registry->tex_kill_list[0]);
  const float turned = killer->lab_cross->rotate;
  Seconds(1);
  // The cross turns by about 10 in one second. The margin of 0.5 allows for a frame more or less.
  EXPECT_NEAR(killer->lab_cross->rotate - turned, 10, 0.5f);
}

TEST_F(MatchWindowsTest, AChatLineReachesTheLogWithTheNameAndAnEmptyOneSendsNothing) {
  // The menu's chat button leads there.
  auto* menu = Open<win_list>(sc_windows::kMenu);
  ASSERT_NE(menu, nullptr);
  menu->but_chat->down_pressed = true;
  Step(1);
  ASSERT_EQ(windows_->window_index, sc_windows::kChat);
  auto* chat = rt_->FindObjectOfType<win_chat>();
  ASSERT_NE(chat, nullptr);
  // The log may already hold lines, so the checks compare against this count.
  const size_t lines = net_->log.size();
  // The message field is still empty: the press must add no line and leave the window open.
  chat->but_send->down_pressed = true;
  Step(1);
  EXPECT_EQ(net_->log.size(), lines);
  EXPECT_EQ(windows_->window_index, sc_windows::kChat);
  chat->lab_message->text = "hello";
  chat->but_send->down_pressed = true;
  Step(1);
  ASSERT_EQ(net_->log.size(), lines + 1);
  EXPECT_EQ(net_->log.back().text, "<color=blue>" + net_->my_player_info->name + " : </color>hello");
  // The field is cleared after sending, so another press would not repeat the line.
  EXPECT_EQ(chat->lab_message->text, "");
  chat->but_back->down_pressed = true;
  Step(1);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
}

TEST_F(MatchWindowsTest, TheDialogShowsALineEveryThreeSecondsTheLastFourAndClosingAnswersIt) {
  sc_language& table = *windows_->script_language;
  // Makes room for the current language, which may lie beyond the end of the dialog list.
  table.dialog.resize(table.language + 1);
  table.dialog[table.language].text = {"one", "two", "three", "four", "five"};
  windows_->dialog = {};
  windows_->dialog.name = "Sam";
  windows_->player_dialog.name = "Me";
  for (int i = 0; i < 5; ++i) windows_->dialog.massage.push_back({i, i % 2 == 1});
  // Set beforehand, so that the clearing of the flag on closing can be seen.
  windows_->call.answer = true;
  auto* dialog = Open<win_dialog>(sc_windows::kDialog);
  ASSERT_NE(dialog, nullptr);
  gui_inventory_simple& grid = *dialog->inventory;
  ASSERT_EQ(grid.objects.size(), 1u) << "the first line shows at once";
  EXPECT_EQ(grid.objects[0].text_0, "Sam");
  EXPECT_EQ(grid.objects[0].text_1, "one");
  // With the frame stepped by Open() this makes 2.92 s, still short of the second line. The next
  // 0.2 s pass the three-second mark.
  Seconds(2.9f);
  EXPECT_EQ(grid.objects.size(), 1u);
  Seconds(0.2f);
  ASSERT_EQ(grid.objects.size(), 2u);
  EXPECT_EQ(grid.objects[1].text_0, "Me");
  // Lines appear at 0, 3, 6, 9 and 12 s. This wait ends at about 15.6 s, past the time a sixth
  // would be due, so running out of lines is covered too.
  Seconds(12.5f);
  std::vector<std::string> shown;
  for (const ClassISObject& cell : grid.objects) shown.push_back(cell.text_1);
  EXPECT_EQ(shown, (std::vector<std::string>{"two", "three", "four", "five"}));
  // The grid's height stops at four rows, so the fifth line pushes out the first.
  EXPECT_EQ(grid.scale.y, 4);
  EXPECT_EQ(windows_->window_index, sc_windows::kDialog) << "it does not close by itself";
  dialog->but_back->down_pressed = true;
  Step(1);
  EXPECT_EQ(windows_->window_index, sc_windows::kHud);
  EXPECT_TRUE(windows_->dialog.answer);
  EXPECT_FALSE(windows_->call.answer);
}

TEST_F(MatchWindowsTest, ADialogWithoutLinesShowsAnEmptyGridAndClosingEarlyStillAnswers) {
  windows_->dialog = {};
  auto* dialog = Open<win_dialog>(sc_windows::kDialog);
  ASSERT_NE(dialog, nullptr);
  // Longer than the three-second step, so the window meets a due line with nothing in the list and
  // must not read past its end.
  Seconds(4);
  EXPECT_TRUE(dialog->inventory->objects.empty());
  dialog->but_back->down_pressed = true;
  Step(1);
  EXPECT_TRUE(windows_->dialog.answer);
}

}  // namespace
}  // namespace windows_test
