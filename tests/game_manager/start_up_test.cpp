/*
 * Checks how the manager turns a room's properties, or the player's saved settings, into teams,
 * rules, money and bots. The table cases pass hand-made properties straight to StartMod on a
 * loaded manager. The offline tests write the settings first, then load the scene, and where the
 * result depends on the start itself they also run one frame. Bot names are the exception to that
 * order: they are put on the manager after the load and before the first frame, which uses them.
 * Missing, mistyped or out-of-range values are expected to end in defaults or limits, not in a
 * failed start.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/saved_settings.h"
#include "game_base/class_room_properties.h"
#include "tests/game_manager/manager_fixture.h"

namespace game_test {
namespace {

using Teams = std::vector<std::pair<int, int>>;  // (team set, country) per team

// Keeps the slot number beside the country, so a closed slot stays visible: slots 4, -1, 7 give
// {0, 4} and {2, 7}.
Teams TeamsOf(const sc_net_work& net) {
  Teams out;
  for (const ClassTeam& t : net.game.team) out.emplace_back(t.team_set, t.country);
  return out;
}

// The table fills this by position, so the field order matters. It differs from the options text,
// where the bot difficulty comes second, after friendly fire; here it comes last.
struct RoomCase {
  const char* name;
  eng::Properties props;
  int mode;
  Teams teams;
  bool friendly_fire, draw_names, drop_weapon, tps;
  int bot_difficulty;
};

// ManagerTest supplies the scene and WithParamInterface the table row, since the fixture itself
// takes no parameter.
class RoomPropertiesTest : public ManagerTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomPropertiesTest, TeamsCountriesAndRules) {
  const RoomCase& c = GetParam();
  sc_net_work& net = Load();
  eng::LogCapture capture;
  // No frame is run, so what is checked below comes from this call alone.
  net.StartMod(c.props);
  EXPECT_EQ(static_cast<int>(net.type_mod), c.mode);
  EXPECT_EQ(TeamsOf(net), c.teams);
  EXPECT_EQ(net.friendly_fire, c.friendly_fire);
  EXPECT_EQ(net.draw_names, c.draw_names);
  EXPECT_EQ(net.drop_weapon, c.drop_weapon);
  EXPECT_EQ(net.tps, c.tps);
  EXPECT_EQ(net.bot_difficulty, c.bot_difficulty);
}

// Spelling out the pair type lets the table's nested braces mix numbers and strings, each turned
// into a NetValue.
eng::Properties Props(std::initializer_list<std::pair<const std::string, eng::NetValue>> list) {
  return eng::Properties(list);
}

// A team count of 9 is cut to 3, and 1 is raised to 2. Country -1 removes the slot, while other
// values out of range, such as 50 or -7, become 0. Options text with too few fields is dropped
// whole: "True|3" leaves friendly fire off and difficulty 5. With all five fields present, a bad
// one keeps only its own default, and case counts: "Yes|3|True|true|True" still gives difficulty
// 3, drawn names and third person. Mode 4 keeps weapon dropping off even when the text turns it
// on.
const RoomCase kRoomCases[] = {
    {"TeamSlotMinusOneLeavesNoGap",
     Props({{"m", 0},
            {"t", 3},
            {"c0", 4},
            {"c1", -1},
            {"c2", 7},
            {"li", "False|5|False|False|False"}}),
     0,
     {{0, 4}, {2, 7}},
     false,
     false,
     false,
     false,
     5},
    {"MatchOptionsText",
     Props({{"m", 3}, {"t", 2}, {"c0", 1}, {"c1", 2}, {"li", "True|3|False|True|False"}}),
     3,
     {{0, 1}, {1, 2}},
     true,
     false,
     true,
     false,
     3},
    {"TournamentDropsNoWeapons",
     Props({{"m", 4}, {"t", 2}, {"c0", 0}, {"c1", 1}, {"li", "True|3|False|True|False"}}),
     4,
     {{0, 0}, {1, 1}},
     true,
     false,
     false,
     false,
     3},
    {"NoCountryGivesNoTeam",
     Props({{"t", 2}, {"c0", -1}, {"c1", -1}}),
     0,
     {},
     false,
     false,
     false,
     false,
     5},
    {"TeamCountClamped",
     Props({{"t", 9}, {"c0", 0}, {"c1", 0}, {"c2", 0}}),
     0,
     {{0, 0}, {1, 0}, {2, 0}},
     false,
     false,
     false,
     false,
     5},
    {"OneTeamMeansTwo",
     Props({{"t", 1}, {"c0", 0}, {"c1", 3}}),
     0,
     {{0, 0}, {1, 3}},
     false,
     false,
     false,
     false,
     5},
    // A slot the room does not name takes its own country.
    {"MissingEverything", Props({}), 0, {{0, 0}, {1, 1}}, false, false, false, false, 5},
    {"ModeOutOfRange", Props({{"m", 99}}), 0, {{0, 0}, {1, 1}}, false, false, false, false, 5},
    {"ModeMistyped",
     Props({{"m", "3"}, {"t", 2.5f}}),
     0,
     {{0, 0}, {1, 1}},
     false,
     false,
     false,
     false,
     5},
    {"CountryOutOfRange",
     Props({{"c0", 50}, {"c1", -7}}),
     0,
     {{0, 0}, {1, 0}},
     false,
     false,
     false,
     false,
     5},
    {"CountryMistyped",
     Props({{"c0", "x"}, {"c1", 2}}),
     0,
     {{0, 0}, {1, 2}},
     false,
     false,
     false,
     false,
     5},
    {"OptionsTooFewFields",
     Props({{"li", "True|3"}}),
     0,
     {{0, 0}, {1, 1}},
     false,
     false,
     false,
     false,
     5},
    {"OptionsBadWordsKeepDefaults",
     Props({{"li", "Yes|3|True|true|True"}}),
     0,
     {{0, 0}, {1, 1}},
     false,
     true,
     false,
     true,
     3},
    {"OptionsBadDifficulty",
     Props({{"li", "True|abc|False|False|True"}}),
     0,
     {{0, 0}, {1, 1}},
     true,
     false,
     false,
     true,
     5},
    {"OptionsDifficultyOutOfRange",
     Props({{"li", "True|99|False|False|False"}}),
     0,
     {{0, 0}, {1, 1}},
     true,
     false,
     false,
     false,
     5},
    {"OptionsNotAString", Props({{"li", 7}}), 0, {{0, 0}, {1, 1}}, false, false, false, false, 5},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomPropertiesTest, ::testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchOptionsTest, TextRoundTrip) {
  MatchOptions o;
  o.friendly_fire = true;
  o.bot_difficulty = 5;
  o.drop_weapon = true;
  // The words need their capital letter, because Parse does not accept "true".
  EXPECT_EQ(o.ToText(), "True|5|False|True|False");
  const MatchOptions back = MatchOptions::Parse(o.ToText(), {});
  EXPECT_TRUE(back.friendly_fire);
  EXPECT_TRUE(back.drop_weapon);
  EXPECT_EQ(back.bot_difficulty, 5);
}

TEST(RoomPropertiesRecordTest, SaveSlotAndWriteRead) {
  ClassRoomProperties p;
  p.a = 3;
  p.c[1] = -1;
  p.t = 3;
  const auto back = ClassRoomProperties::Read(p.Write(), {8});
  EXPECT_EQ(back.a, 3);
  // The -1 has to survive reading, since it marks a closed slot and is not a country to be
  // corrected.
  EXPECT_EQ(back.c[1], -1);
  EXPECT_EQ(back.t, 3);
  // A save slot out of range falls back to 0.
  EXPECT_EQ(ClassRoomProperties::Read({{"a", 500}}, {8}).a, 0);
}

// --- Offline start from the saved settings.

class OfflineStartTest : public ManagerTest {};

TEST_F(OfflineStartTest, ReadsSavedSettings) {
  auto& s = rt_.settings();
  s.SetInt("mod", 1);
  // Five teams are cut to three. With slot 1 closed below and no country saved for slot 2, teams 0
  // and 2 remain, both with country 2.
  s.SetInt("teams", 5);
  s.SetInt("country0", 2);
  s.SetInt("country1", -1);
  s.SetInt("draw_names", 1);
  s.SetInt("friendly_fire", 1);
  s.SetInt("tps", 1);
  s.SetInt("bot_difficulty", 8);
  s.SetInt("bot_count", 0);
  s.SetString("profile_name", "Kim");
  s.SetInt("rank", 3);
  sc_net_work& net = Load();
  rt_.Step();
  EXPECT_TRUE(net.start_level);
  EXPECT_EQ(net.type_mod, sc_net_work::EnumMod::Bomb);
  EXPECT_EQ(net.max_teams, 3);
  // A slot without a saved country takes its own, as the menu offers it first.
  EXPECT_EQ(TeamsOf(net), (Teams{{0, 2}, {2, 2}}));
  EXPECT_TRUE(net.draw_names);
  EXPECT_TRUE(net.friendly_fire);
  EXPECT_FALSE(net.drop_weapon);
  EXPECT_TRUE(net.tps);
  EXPECT_EQ(net.bot_difficulty, 8);
  EXPECT_EQ(net.player_name, "Kim");
  EXPECT_EQ(net.rank, 3);
  EXPECT_EQ(net.save_index, 0);
  ASSERT_TRUE(net.my_player_info);
  EXPECT_EQ(net.my_player_info->name, "Kim");
  EXPECT_FALSE(net.my_player_info->admin);
  EXPECT_EQ(net.game_step, sc_net_work::EnumGameStep::buy);
  // Rank 3 adds 2000 for each rank to the base of 800, which makes 6800.
  EXPECT_EQ(net.money, 800 + 2000 * 3);
}

TEST_F(OfflineStartTest, DefaultsWithoutSavedKeys) {
  rt_.settings().SetInt("teams", 1);
  sc_net_work& net = Load();
  rt_.Step();
  EXPECT_EQ(net.max_teams, 2);
  EXPECT_EQ(TeamsOf(net), (Teams{{0, 0}, {1, 1}}));
  EXPECT_EQ(net.bot_difficulty, 5);
  EXPECT_EQ(net.bot_count, 12);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. It
  // is seven characters long, hence substr(7) for the number.
  ASSERT_EQ(net.player_name.rfind("Player ", 0), 0u);
  const int number = std::stoi(net.player_name.substr(7));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 10000);
  EXPECT_FALSE(net.start_money);
}

TEST_F(OfflineStartTest, TrainingHasNoBotsAndNoThirdPerson) {
  auto& s = rt_.settings();
  s.SetInt("mod", 9);
  s.SetInt("bot_count", 20);
  s.SetInt("tps", 1);
  sc_net_work& net = Load();
  // Forty names would leave eight for bots after the reserve of 32, so the count of zero comes
  // from the mode and not from a lack of names.
  net.bot_name.assign(40, "Bot");
  rt_.Step();
  EXPECT_EQ(net.bot_count, 0);
  EXPECT_TRUE(net.bot_info.empty());
  EXPECT_FALSE(net.tps);
  EXPECT_EQ(net.game_step, sc_net_work::EnumGameStep::start);
}

TEST_F(OfflineStartTest, BotsNeedMoreNamesThanTheReserve) {
  rt_.settings().SetInt("bot_count", 3);
  sc_net_work& net = Load();
  // The names go in before the first frame, which is when the bots are made.
  for (int i = 0; i < 34; ++i) net.bot_name.push_back("Bot" + std::to_string(i));
  rt_.Step();
  // 34 names, 32 kept back: two bots at most.
  EXPECT_EQ(net.bot_info.size(), 2u);
  // The player's own record and the two bots. Each bot uses up a name, so 34 become 32.
  EXPECT_EQ(net.player_info.size(), 3u);
  EXPECT_EQ(net.bot_name_temp.size(), 32u);
}

TEST_F(OfflineStartTest, TesterNameIsASetting) {
  rt_.settings().SetString("profile_name", sc_net_work::kDefaultTesterName);
  sc_net_work& net = Load();
  // Already set when Load returns; no frame is needed.
  EXPECT_TRUE(net.start_money);
}

TEST_F(OfflineStartTest, TesterNameSettingReplacesTheDefault) {
  rt_.settings().SetString("profile_name", sc_net_work::kDefaultTesterName);
  // Once this key is saved, the built-in name no longer counts, although the profile still carries
  // it.
  rt_.settings().SetString(sc_net_work::kTesterNameKey, "");
  EXPECT_FALSE(Load().start_money);
}

TEST_F(OfflineStartTest, AutoCreateGameStartsAsSpectator) {
  rt_.settings().SetInt("auto_create_game", 1);
  sc_net_work& net = Load();
  rt_.Step();
  ASSERT_TRUE(net.my_player_info);
  // Team -1 is the spectators, so the player's record exists without belonging to a playing team.
  EXPECT_EQ(net.my_player_info->team, -1);
}

}  // namespace
}  // namespace game_test
