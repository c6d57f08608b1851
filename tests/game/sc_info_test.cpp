/*
 * Checks the money total, its saved copy and the lifetime of the shared instance. The fixture
 * replaces the game's sound with a counter, so that tests can see when the total makes itself
 * heard. A test that needs an earlier total saves it before StartInfo, which creates the component
 * and runs its first frame.
 */
#include "game_base/sc_info.h"

#include <gtest/gtest.h>

#include <memory>

#include "game_base/game_sound.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

class CountingSound : public GameSound {
 public:
  // Points at the fixture's counter, which stays readable after the sound object has been handed
  // over.
  int* own_clips;
  void PlayOwnClip(eng::Object&) override { ++*own_clips; }
  void Play(eng::Object&, const AudioClipPath&, float) override {}
  bool IsPlaying(const eng::Object&) const override { return false; }
  void SetListenerVolume(float) override {}
};

class InfoTest : public ::testing::Test {
 protected:
  InfoTest() {
    RegisterAllGameFolders();
    auto sound = std::make_unique<CountingSound>();
    sound->own_clips = &sounds_;
    GameSound::Set(std::move(sound));
  }
  // Removes the sound before the counter it points to goes away with the fixture.
  ~InfoTest() override { GameSound::Set(nullptr); }

  sc_info& StartInfo() {
    auto* info = rt_.CreateWith<sc_info>("Info");
    rt_.Step();
    return *info;
  }

  eng::test::TestRuntime rt_;
  int sounds_ = 0;
};

TEST_F(InfoTest, FirstStartGives100SavedAtOnce) {
  sc_info& info = StartInfo();
  EXPECT_EQ(info.menu_money, 100);
  EXPECT_EQ(rt_.settings().GetInt("menu_money"), 100);
  EXPECT_EQ(sounds_, 1);
  EXPECT_EQ(sc_info::instance.Get(), &info);
}

TEST_F(InfoTest, LaterStartShowsTheSavedTotal) {
  rt_.settings().SetInt("menu_money", 0);
  sc_info& info = StartInfo();
  EXPECT_EQ(info.menu_money, 0);
  EXPECT_EQ(sounds_, 0);
}

TEST_F(InfoTest, PurchasesTestThenSubtract) {
  rt_.settings().SetInt("menu_money", 250);
  sc_info& info = StartInfo();
  // The exact total is enough to buy with, one more is not; asking takes nothing.
  EXPECT_TRUE(info.CheckMenuMoney(250));
  EXPECT_FALSE(info.CheckMenuMoney(251));
  info.AddMenuMoney(-250);
  EXPECT_EQ(rt_.settings().GetInt("menu_money"), 0);
  info.AddMenuMoney(0);
  EXPECT_EQ(rt_.settings().GetInt("menu_money"), 0);
  EXPECT_EQ(sounds_, 2);
  info.AddMenuMoney(-5);  // no lower bound
  EXPECT_EQ(info.menu_money, -5);
}

TEST_F(InfoTest, TotalSaturatesInsteadOfWrapping) {
  rt_.settings().SetInt("menu_money", 2147483600);
  sc_info& info = StartInfo();
  // The sum would be 2147484100, above the largest 32-bit int, so it stops at 2147483647.
  info.AddMenuMoney(500);
  EXPECT_EQ(info.menu_money, 2147483647);
}

TEST_F(InfoTest, InstanceClearsWithItsScene) {
  StartInfo();
  ASSERT_TRUE(rt_.LoadScene(R"({"format": 1, "objects": []})"));
  EXPECT_EQ(sc_info::instance.Get(), nullptr);
}

TEST_F(InfoTest, SetMapsToModsGivesEveryModeEveryMap) {
  sc_info& info = StartInfo();
  info.map.resize(3);
  info.mod.resize(2);
  info.SetMapsToMods();
  // Three maps give the indexes 0, 1 and 2.
  EXPECT_EQ(info.mod[1].maps, (std::vector<int>{0, 1, 2}));
}

}  // namespace
