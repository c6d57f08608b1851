// The settings model: the first start seeds the store, later starts keep what is saved, saved
// values outside their ranges fall back, the names the menu keeps, the message label.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_set_shader_start.h"
#include "gui/gui_label.h"
#include "tests/frontend/menu_fixture.h"

namespace frontend_test {
namespace {

using SettingsModelTest = MenuFixture;

TEST_F(SettingsModelTest, FirstStartSeedsTheStore) {
  StartMenu();
  const std::pair<const char*, int> seeded[] = {
      {"default_opt", 1},  {"sensitivity", 50},   {"volume", 50},        {"music_volume", 50},
      {"fps_enabled", 0},  {"end_round_sound", 1}, {"double_click", 0},  {"aim", 1},
      {"auto_balance", 1}, {"vehicles", 1},       {"60fps", 0},          {"ChangeMap", 0},
      {"max_players", 8},  {"bot_count", 8},      {"bot_difficulty", 5}, {"traffic", 10},
      {"opt_class_quality", 9}, {"drop_weapon", 1}, {"shadows", 0},     {"friendly_fire", 1},
      {"radio", 1},        {"weapon_skin0", 1},   {"weapon_skin9", 1},   {"screen_width_max", 1280},
      {"screen_height_max", 720}};
  for (const auto& [key, value] : seeded) {
    // The key's presence is checked apart from its value, because several seeded values are 0 and
    // could not be told from a missing key by value alone.
    EXPECT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetInt(key), value) << key;
  }
  // These settings are not written by the first start. The menu does have a profile name by then,
  // but it is a generated one that is not saved.
  for (const char* absent : {"profile_name", "draw_names", "tps", "multyplayer"}) {
    EXPECT_FALSE(Store().HasKey(absent)) << absent;
  }
  EXPECT_EQ(Store().GetString("profile_index").size(), sc_menu::kProfileIndexLength);
  // rfind with position 0 matches at the very start or not at all, so this tests the prefix and
  // leaves the generated rest open.
  EXPECT_EQ(menu_->profile_name.rfind("Player ", 0), 0u) << menu_->profile_name;
  EXPECT_EQ(menu_->room_name.rfind("Game Name ", 0), 0u) << menu_->room_name;
  // The seeded volume of 50 gives 50 * 0.007 = 0.35 at the listener. The music source has a scale
  // of its own, on which 50 gives 0.75.
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.35f);
  const eng::AudioSource* music = menu_->object().GetComponent<eng::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volume, 0.75f);
}

TEST_F(SettingsModelTest, ALaterStartKeepsWhatIsSavedAndClearsDoubleTap) {
  StartMenu();
  // The identity is generated by the first start and has to survive later ones, so it is read
  // before the second start.
  const std::string identity = Store().GetString("profile_index");
  Store().SetInt("volume", 70);
  Store().SetInt("aim", 0);
  Store().SetInt("double_click", 1);
  Store().SetString("profile_name", "Ann");
  StartMenu();
  EXPECT_EQ(Store().GetInt("volume"), 70);
  EXPECT_EQ(Store().GetInt("aim"), 0) << "the first-run defaults are not written again";
  // Unlike the other saved options, double_click is put back to 0 by a start even though 1 was
  // saved.
  EXPECT_EQ(Store().GetInt("double_click"), 0);
  EXPECT_EQ(Store().GetString("profile_index"), identity);
  EXPECT_EQ(menu_->opt_volume, 70);
  EXPECT_FALSE(menu_->opt_aim);
  EXPECT_EQ(menu_->profile_name, "Ann");
}

TEST_F(SettingsModelTest, SavedValuesOutsideTheirRangesFallBack) {
  struct Case {
    const char* key;
    int saved;
    // A pointer to member lets one table name the field each key is loaded into, so a new range
    // needs just one more row.
    int sc_menu::*field;
    int loaded;
  };
  // Most bad values fall back to the seeded default, but a bot count of 300 becomes 44 and not 8.
  // The last row shows that 100 itself is still within the volume's range.
  const Case cases[] = {{"sensitivity", 500, &sc_menu::opt_sensitivity, 50},
                        {"volume", -3, &sc_menu::opt_volume, 50},
                        {"music_volume", 101, &sc_menu::opt_music_volume, 50},
                        {"max_players", 0, &sc_menu::max_players, 8},
                        {"bot_difficulty", 99, &sc_menu::bot_difficulty, 5},
                        {"bot_count", 300, &sc_menu::max_bots, 44},
                        {"volume", 100, &sc_menu::opt_volume, 100}};
  for (const Case& c : cases) {
    // default_opt marks the store as already seeded. Without it the first case would run as a
    // first start, whose defaults would replace the value under test.
    Store().SetInt("default_opt", 1);
    Store().SetInt(c.key, c.saved);
    StartMenu();
    EXPECT_EQ(menu_->*c.field, c.loaded) << c.key << " = " << c.saved;
  }
}

// The limit counts characters, not bytes: 31 x and a two-byte ü are 32 characters in 33 bytes and
// stay whole, while the ! after them is cut. A lone \xc3 begins a UTF-8 sequence that never ends,
// so it is dropped.
TEST(ProfileName, IsLengthLimitedAndFreeOfControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"An\nn\t\x7f", "Ann"},
      {std::string(40, 'x'), std::string(sc_menu::kMaxNameLength, 'x')},
      {"Jürgen", "Jürgen"},
      {std::string(31, 'x') + "ü!", std::string(31, 'x') + "ü"},
      {"bad\xc3", "bad"},
  };
  for (const auto& [name, kept] : cases) EXPECT_EQ(sc_menu::CleanName(name), kept) << name;
}

TEST_F(SettingsModelTest, AMessageLeftByAMapSceneShowsForFiveSeconds) {
  Store().SetString(sc_menu::kMenuLogKey, "The server was closed");
  // The start is left unsettled so that little of the five seconds has passed. The key is gone at
  // once, so the next start does not show the message again.
  StartMenu(false);
  EXPECT_FALSE(Store().HasKey(sc_menu::kMenuLogKey));
  ASSERT_TRUE(menu_->error_log);
  EXPECT_TRUE(menu_->error_log.Get()->enabled());
  EXPECT_EQ(menu_->error_log.Get()->text, "The server was closed");
  // With the 2 frames of the start this makes 242 frames or 4.84 s, just short of five seconds.
  // The 20 frames after it bring the total to 5.24 s.
  Step(240);
  EXPECT_TRUE(menu_->error_log.Get()->enabled());
  Step(20);
  EXPECT_FALSE(menu_->error_log.Get()->enabled());
  EXPECT_EQ(menu_->log, "");
}

TEST_F(SettingsModelTest, TheStartUpSceneHopsToTheMenu) {
  ASSERT_TRUE(rt_.LoadSceneFile("Startup"));
  // Three frames are 0.06 s, below the tenth of a second. Five more make 0.16 s, past it.
  Step(3);
  EXPECT_NE(rt_.scene().name(), "Menu") << "the hop waits a tenth of a second";
  Step(5);
  EXPECT_EQ(rt_.scene().name(), "Menu");
  EXPECT_EQ(Store().GetInt("SetShader"), 1);
}

}  // namespace
}  // namespace frontend_test
