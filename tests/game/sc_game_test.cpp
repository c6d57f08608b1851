/*
 * Drives the game manager through a test runtime and reads its public fields back after some
 * frames. Saved settings are written before the manager is created or its scene is loaded, because
 * that is when it takes them. Smaller fixtures build on the common one: one wires up the objects
 * that an advert needs, another makes hit effects. Timed behaviour is tested by stepping a known
 * number of frames just short of a limit and then past it.
 */
#include "game/sc_game.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ads/scene_ads.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/saved_settings.h"
#include "game/register_types.h"
#include "game/sc_net_work.h"
#include "game_base/game_sound.h"
#include "game_base/sc_info.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "weapons/sc_bullet_impact.h"

namespace {

class GameTest : public ::testing::Test {
 protected:
  // Scenes name their component types as text, so the types are registered before a test loads
  // one.
  GameTest() { RegisterAllGameFolders(); }

  sc_game& CreateGame() {
    game_ = rt_.CreateWith<sc_game>(sc_game::kObjectName);
    return *game_;
  }

  eng::test::TestRuntime rt_;
  sc_game* game_ = nullptr;
};

TEST_F(GameTest, FirstStartWithoutSavedKeys) {
  ASSERT_TRUE(rt_.LoadScene(R"({"format": 1, "objects": [
      {"name": "Tree1"}, {"name": "Tree2"},
      {"name": "Game", "components": [{"type": "sc_game", "fields": {
          "water_layer": 2, "trees": [{"ref": "Tree1"}, {"ref": "Tree2"}]}}]}]})"));
  sc_game* game = sc_game::Find();
  ASSERT_NE(game, nullptr);
  rt_.Step();
  EXPECT_FALSE(game->multiplayer);
  // As the menu's first start saves them.
  EXPECT_TRUE(game->muzzle_flash);
  EXPECT_TRUE(game->bullet_impact);
  EXPECT_TRUE(game->mobile);
  EXPECT_EQ(game->flare_distance, 30);
  EXPECT_EQ(game->particles, 10);
  EXPECT_EQ(game->water_layer, 2);
  EXPECT_EQ(game->quality, 0);
  EXPECT_EQ(game->graphics.target_frame_rate, 30);
  // With no saved volume the listener is silent.
  EXPECT_FLOAT_EQ(game->graphics.listener_volume, 0);
  EXPECT_FALSE(game->graphics.sun_hard_shadows);
  EXPECT_EQ(game->graphics.water_mode, -1);  // no water surface in the scene
  // The scene lists both trees in the manager's field; with no saved "trees" setting they are gone
  // after the first frame.
  EXPECT_EQ(rt_->Find("Tree1"), nullptr);
  EXPECT_EQ(rt_->Find("Tree2"), nullptr);
}

TEST_F(GameTest, SavedSettingsAtCreation) {
  auto& s = rt_.settings();
  s.SetInt("multyplayer", 1);
  s.SetInt("muzzle_flash", 1);
  s.SetInt("bullet_impact", 0);
  s.SetInt("flare_distance", 80);
  s.SetInt("particles", 0);
  s.SetInt("shadows_opt", 1);
  s.SetInt("shadows", 1);
  s.SetInt("60fps", 1);
  s.SetInt("volume", 100);
  s.SetInt("quality", 3);
  s.SetInt("trees", 1);
  sc_game& game = CreateGame();
  rt_.Step();
  EXPECT_TRUE(game.multiplayer);
  EXPECT_TRUE(game.muzzle_flash);
  EXPECT_FALSE(game.bullet_impact);
  EXPECT_EQ(game.flare_distance, 80);
  EXPECT_EQ(game.particles, 0);
  EXPECT_TRUE(game.graphics.sun_hard_shadows);
  EXPECT_EQ(game.graphics.target_frame_rate, 60);
  // A saved volume of 100 becomes a listener volume of 0.7, not 1.
  EXPECT_FLOAT_EQ(game.graphics.listener_volume, 0.7f);
  EXPECT_EQ(game.quality, 3);
}

TEST_F(GameTest, EffectDetailOutOfRangeTakesSetZeroAndLogsOnce) {
  rt_->resources().AddTemplate("fx/big", {{"name", "Big"}});
  rt_->resources().AddTemplate("fx/small", {{"name", "Small"}});
  rt_->resources().AddTemplate("fx/tiny", {{"name", "Tiny"}});
  // The scene below has a single detail set, so index 7 is out of range and set 0 must be used.
  rt_.settings().SetInt("effect_particles", 7);
  eng::LogCapture log;
  ASSERT_TRUE(
      rt_.LoadScene(R"({"format": 1, "objects": [{"name": "Game", "components": [{"type": "sc_game",
      "fields": {"explosion_effect": ["fx/big", null],
                 "explosion_effect_lod": [{"transform_": ["fx/small", "fx/tiny"]}]}}]}]})"));
  sc_game* game = sc_game::Find();
  ASSERT_NE(game, nullptr);
  // No frame has been stepped yet: the set was already chosen while the scene loaded.
  EXPECT_EQ(game->effect_particles, 0);
  EXPECT_EQ(game->explosion_effect[0].path, "fx/small");
  EXPECT_FALSE(game->explosion_effect[1]);  // an empty slot stays empty
  EXPECT_TRUE(log.Contains("effect detail 7"));
  log.Clear();
  // The index was corrected to 0 by the first pass, so choosing again has nothing left to report.
  game->SetQuality();
  EXPECT_FALSE(log.Contains("effect detail"));
}

TEST_F(GameTest, DeathOfflineSlowsTimeForOneScaledSecond) {
  sc_game& game = CreateGame();
  auto* player = rt_.CreateWith<sc_player>("Player");
  player->controll = true;
  game.script_player = player;
  rt_.Step();
  game.DeathPlayer(false);
  EXPECT_FALSE(player->controll);
  EXPECT_TRUE(player->input_frozen);
  EXPECT_EQ(player->input_set, sc_player::EnumInputSet::None);
  EXPECT_FLOAT_EQ(rt_->time().time_scale(), 0.2f);
  rt_.Step(240, 0.02f);  // 4.8 s of real time, 0.96 s of game time
  EXPECT_FLOAT_EQ(rt_->time().time_scale(), 0.2f);
  // Ten more frames make 5.0 s of real time, which at scale 0.2 is the full scaled second, and
  // normal speed returns.
  rt_.Step(10, 0.02f);
  EXPECT_FLOAT_EQ(rt_->time().time_scale(), 1.0f);
}

TEST_F(GameTest, DeathOnlineKeepsTimeAndNeedsControl) {
  rt_.settings().SetInt("multyplayer", 1);
  sc_game& game = CreateGame();
  auto* player = rt_.CreateWith<sc_player>("Player");
  game.script_player = player;
  game.DeathPlayer(false);  // no control: nothing happens
  EXPECT_FALSE(player->input_frozen);
  player->controll = true;
  game.DeathPlayer(false);
  EXPECT_TRUE(player->input_frozen);
  EXPECT_FLOAT_EQ(rt_->time().time_scale(), 1.0f);
}

// Connects the chain an advert passes through: the game reaches the network object, which holds
// both the rank table and the advert timer. All of them must be linked before the first death.
class AdvertGateTest : public GameTest {
 protected:
  void SetUp() override {
    sc_game& game = CreateGame();
    info_ = rt_.CreateWith<sc_info>("Info");
    network_ = rt_.CreateWith<sc_net_work>("Network");
    ads_ = rt_.CreateWith<SceneAds>("Ads");
    network_->scene_ads = ads_;
    network_->script_info = info_;
    game.script_network = network_;
    player_ = rt_.CreateWith<sc_player>("Player");
    game.script_player = player_;
  }

  // Dies once with control and tells whether an advert countdown started.
  bool Die() {
    // Cleared first, or the 7 left by an earlier death would count for this one. No frame runs
    // before the check, so a countdown begun by this death still stands at its starting value.
    ads_->lab_ads_timer = 0;
    // A death takes control away, and without control the next one would be ignored.
    player_->controll = true;
    game_->DeathPlayer(false);
    return ads_->lab_ads_timer == 7;
  }

  sc_info* info_ = nullptr;
  sc_net_work* network_ = nullptr;
  SceneAds* ads_ = nullptr;
  sc_player* player_ = nullptr;
};

TEST_F(AdvertGateTest, EverySecondDeathTestsTheRanksShare) {
  struct Case {
    int ads_procent;
    std::vector<bool> adverts;  // per death
  };
  // Odd deaths show nothing in any row. At a share of 30 the tests at deaths 2, 4 and 6 give an
  // advert, none, then an advert; at 60, deaths 2 and 4 give one, 6 does not and 8 does again.
  const Case cases[] = {
      {100, {false, true, false, true}},
      {0, {false, false, false, false}},
      {30, {false, true, false, false, false, true}},
      {60, {false, true, false, true, false, false, false, true}},
  };
  for (const Case& c : cases) {
    info_->rank = {ClassRank{}};
    info_->rank[0].ads_procent = c.ads_procent;
    // The gate carries its progress from death to death in these fields, so they are cleared to
    // make each row start at its first death.
    game_->ads_count = 0;
    game_->ads_bar = 0;
    for (size_t i = 0; i < c.adverts.size(); ++i) {
      EXPECT_EQ(Die(), c.adverts[i]) << "share " << c.ads_procent << " death " << i + 1;
    }
  }
}

TEST_F(AdvertGateTest, RankOutsideTheTableUsesRankZeroAndLogsOnce) {
  info_->rank = {ClassRank{}, ClassRank{}};
  info_->rank[0].ads_procent = 100;
  // The table has two ranks, so 9 is outside it and the share of 100 from rank 0 applies.
  network_->rank = 9;
  eng::LogCapture log;
  EXPECT_FALSE(Die());
  EXPECT_TRUE(Die());
  EXPECT_TRUE(log.Contains("rank 9"));
  log.Clear();
  // The count runs on from the first pair, so death 3 is again a skipped one and death 4 shows an
  // advert, this time without a new message.
  EXPECT_FALSE(Die());
  EXPECT_TRUE(Die());
  EXPECT_FALSE(log.Contains("rank 9"));
}

TEST_F(AdvertGateTest, RestartDeathSkipsTheGate) {
  info_->rank = {ClassRank{}};
  info_->rank[0].ads_procent = 100;
  player_->controll = true;
  // The argument marks a restart. Even with a share of 100 the death is not counted, so it cannot
  // bring the next advert closer.
  game_->DeathPlayer(true);
  EXPECT_EQ(game_->ads_count, 0);
}

TEST_F(GameTest, FindManIdSkipsCharactersWithoutAView) {
  sc_game& game = CreateGame();
  auto* without_view = rt_.CreateWith<sc_man>("A");
  auto* with_view = rt_.CreateWith<sc_man>("B");
  with_view->view_id = 12;
  game.man = {without_view, with_view};
  EXPECT_EQ(game.FindManID(12), with_view);
  // Zero finds nobody, although the first character in the list was never given a view id.
  EXPECT_EQ(game.FindManID(0), nullptr);
  EXPECT_EQ(game.FindManID(13), nullptr);
  // Once the object is destroyed and a frame has passed, its id must find nothing instead of a
  // character that no longer exists.
  rt_->Destroy(&with_view->object());
  rt_.Step();
  EXPECT_EQ(game.FindManID(12), nullptr);
}

// Hit effects made in code: `active` ones are still showing.
class HitEffectPoolTest : public GameTest {
 protected:
  sc_bullet_impact* Effect(bool active) {
    auto* effect = rt_.CreateWith<sc_bullet_impact>("Effect" + std::to_string(count_++));
    effect->object().SetActive(active);
    return effect;
  }
  int count_ = 0;
};

TEST_F(HitEffectPoolTest, FinishedEffectsReturnInWalkOrder) {
  sc_game& game = CreateGame();
  game.all_particle.resize(1);
  game.free_particle.resize(1);
  sc_bullet_impact* a = Effect(false);
  sc_bullet_impact* b = Effect(false);
  sc_bullet_impact* c = Effect(true);
  // In the first frame a leaves index 0, b shifts into its place and the walk goes on at index 1
  // with c. The second frame starts at index 0 again and takes b, while c is still active and
  // stays.
  game.all_particle[0].impact = {a, b, c};
  rt_.Step();
  // After a removal the entry that moved into the freed place waits for the next frame.
  ASSERT_EQ(game.free_particle[0].impact.size(), 1u);
  EXPECT_EQ(game.free_particle[0].impact[0], a);
  rt_.Step();
  ASSERT_EQ(game.free_particle[0].impact.size(), 2u);
  EXPECT_EQ(game.free_particle[0].impact[1], b);
  ASSERT_EQ(game.all_particle[0].impact.size(), 1u);
  EXPECT_EQ(game.all_particle[0].impact[0], c);
}

TEST_F(HitEffectPoolTest, PoolAtTheCapRecyclesEffectsStillShowing) {
  sc_game& game = CreateGame();
  game.all_particle.resize(2);
  game.free_particle.resize(2);
  // One list is filled to just below the cap of 20 and the other exactly to it, so the two sides
  // of the limit are seen in the same frame.
  for (int i = 0; i < 19; ++i) game.all_particle[0].impact.emplace_back(Effect(true));
  for (int i = 0; i < 20; ++i) game.all_particle[1].impact.emplace_back(Effect(true));
  rt_.Step();
  EXPECT_EQ(game.all_particle[0].impact.size(), 19u);  // below the cap: all keep showing
  EXPECT_TRUE(game.free_particle[0].impact.empty());
  EXPECT_EQ(game.free_particle[1].impact.size(), 10u);  // every other one per frame
  // The second list keeps draining with ten still showing, the other ten being free. Taking every
  // other one leaves 10, 5, 2, 1 and then 0, so five frames are enough.
  rt_.Step(5);
  EXPECT_TRUE(game.all_particle[1].impact.empty());
  EXPECT_EQ(game.free_particle[1].impact.size(), 20u);
}

TEST_F(HitEffectPoolTest, DestroyedEffectsLeaveThePool) {
  sc_game& game = CreateGame();
  game.all_particle.resize(1);  // the free list is sized to match
  sc_bullet_impact* gone = Effect(true);
  game.all_particle[0].impact = {gone};
  // The pool still refers to the effect when it is destroyed. The entry must be dropped, not moved
  // to the free list, where a later hit could pick it up.
  rt_->Destroy(&gone->object());
  rt_.Step(2);
  EXPECT_TRUE(game.all_particle[0].impact.empty());
  ASSERT_EQ(game.free_particle.size(), 1u);
  EXPECT_TRUE(game.free_particle[0].impact.empty());
}

// Sound that plays for a fixed number of frame checks.
class FakeSound : public GameSound {
 public:
  // Borrowed from the test, because the fake itself is handed over to GameSound. The map has to
  // outlive the fake's use.
  std::map<const eng::Object*, int>* frames_left;
  int own_clips = 0;
  float listener = -1;
  void PlayOwnClip(eng::Object&) override { ++own_clips; }
  void Play(eng::Object& source, const AudioClipPath&, float) override {
    (*frames_left)[&source] = 3;
  }
  // Each question uses up one check: after Play sets 3, three calls answer true and the fourth
  // false. A source that was never played starts at 0 and is silent. The method can stay const
  // because the counts lie behind a pointer.
  bool IsPlaying(const eng::Object& source) const override { return (*frames_left)[&source]-- > 0; }
  void SetListenerVolume(float v) override { listener = v; }
};

TEST_F(GameTest, PooledSoundIsReusedOnlyAfterItFinished) {
  std::map<const eng::Object*, int> frames;
  auto sound = std::make_unique<FakeSound>();
  sound->frames_left = &frames;
  GameSound::Set(std::move(sound));
  rt_->resources().AddTemplate("game/test_sound", {{"name", "Sound"}});
  ASSERT_TRUE(
      rt_.LoadScene(R"({"format": 1, "objects": [{"name": "Game", "components": [{"type": "sc_game",
      "fields": {"audio_source_sound": "game/test_sound"}}]}]})"));
  sc_game& game = *sc_game::Find();
  game.PlaySound("sounds/a.ogg", {1, 2, 3}, 1);
  ASSERT_EQ(game.all_sound.size(), 1u);
  eng::Object* first = game.all_sound[0].Get();
  EXPECT_FLOAT_EQ(first->transform().position().y, 2);
  rt_.Step();
  game.PlaySound("sounds/b.ogg", {0, 0, 0}, 1);  // the first still plays: a new source
  EXPECT_EQ(game.all_sound.size(), 2u);
  EXPECT_NE(game.all_sound[1].Get(), first);
  // The first source has used one check already. Two of these frames use up the rest and the third
  // finds it finished, so it is switched off and moved to the free list, while the second still
  // plays.
  rt_.Step(3);
  EXPECT_EQ(game.free_sound.size(), 1u);
  EXPECT_FALSE(first->active_self());
  rt_.Step(2);
  ASSERT_EQ(game.free_sound.size(), 2u);
  EXPECT_EQ(game.free_sound[0].Get(), first);
  // A free source exists now, so the oldest one is switched on again and no third object is made.
  game.PlaySound("sounds/c.ogg", {0, 0, 0}, 1);
  EXPECT_EQ(game.all_sound.back().Get(), first);
  EXPECT_TRUE(first->active_self());
  // Takes the fake out of use while the map it points to still exists.
  GameSound::Set(nullptr);
}

TEST_F(GameTest, KillStreakAndKillFeedClocks) {
  sc_game& game = CreateGame();
  auto* network = rt_.CreateWith<sc_net_work>("Network");
  auto* windows = rt_.CreateWith<sc_windows>("Windows");
  auto* feed = rt_.CreateWith<gui_kills_list>("Feed");
  feed->element.resize(2);
  windows->class_input.kills_list = feed;
  network->script_windows = windows;
  game.script_network = network;
  // Set directly, without a kill, so the streak clock runs from the first frame together with that
  // of the feed.
  game.kill_count = 3;
  rt_.Step(150, 0.02f);  // 3.0 s
  EXPECT_EQ(feed->element.size(), 2u);
  // At exactly 3.0 s the entry is still there; frame 151, at 3.02 s, removes one entry and starts
  // the wait for the next.
  rt_.Step(1, 0.02f);
  EXPECT_EQ(feed->element.size(), 1u);
  EXPECT_TRUE(feed->enabled());
  EXPECT_EQ(game.kill_count, 3);
  // Frame 252 is at 5.04 s, past the streak's limit, but the second feed entry has waited just
  // 2.02 s and stays.
  rt_.Step(101, 0.02f);  // past 5 s of streak
  EXPECT_EQ(game.kill_count, 0);
  EXPECT_EQ(feed->element.size(), 1u);
  // Frame 302 brings the second entry to 3.02 s of waiting; with the last one gone the feed also
  // switches itself off.
  rt_.Step(50, 0.02f);  // past another 3 s of feed
  EXPECT_EQ(game.kill_count, 0);
  EXPECT_TRUE(feed->element.empty());
  EXPECT_FALSE(feed->enabled());
}

TEST_F(GameTest, WeaponCopyOutsideTheCatalogueIsIgnored) {
  sc_game& game = CreateGame();
  game.weapon.resize(2);
  game.weapon[1].name = "rifle";
  // The target entry is copied over the current one, so entry 0 takes the name of entry 1.
  game.comander_current_weapon = 0;
  game.comander_target_weapon = 1;
  game.AddWeaponClass();
  EXPECT_EQ(game.weapon[0].name, "rifle");
  // The catalogue holds two entries, so index 5 has nothing to copy and must end in a message, not
  // in a read past the end.
  game.comander_target_weapon = 5;
  eng::LogCapture log;
  game.AddWeaponClass();
  EXPECT_TRUE(log.Contains("outside the weapon catalogue"));
}

}  // namespace
