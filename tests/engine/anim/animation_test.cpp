#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_util.h"

namespace eng::test {
namespace {

class AnimationTest : public ::testing::Test, public AnimFixture {
 protected:
  void SetUp() override {
    idle_ = AddClip("l/idle", TurnClip("idle", "arm", 0, 1, WrapMode::kLoop));
    AddClip("l/walk", TurnClip("walk", "arm", 90, 1, WrapMode::kLoop));
    AddClip("l/reload", TurnClip("reload", "arm", 180, 0.5f, WrapMode::kOnce));
    rt.LoadScene(R"({"format": 1, "objects": [{"name": "Bot", "children": [{"name": "arm"}],
      "components": [{"type": "Animation", "fields": {"clip": "l/idle",
        "clips": ["l/walk", "l/reload"]}}]}]})");
    bot_ = rt->Find("Bot");
    anim_ = bot_->GetComponent<Animation>();
    arm_ = rt->Find("Bot/arm")->transform().GetComponent<Transform>();
  }
  AnimationClip* idle_ = nullptr;
  Object* bot_ = nullptr;
  Animation* anim_ = nullptr;
  Transform* arm_ = nullptr;
};

TEST_F(AnimationTest, PlaysTheDefaultClipAutomatically) {
  EXPECT_EQ(anim_->GetClipCount(), 3);
  EXPECT_TRUE(anim_->IsPlaying("idle"));
  EXPECT_FALSE(anim_->IsPlaying("walk"));
  EXPECT_EQ((*anim_)["missing"], nullptr);
  EXPECT_FALSE(anim_->Play("missing"));
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFade) {
  anim_->CrossFade("walk", 0.4f);
  rt.Step(10, 0.02f);
  EXPECT_NEAR((*anim_)["walk"]->weight, 0.5f, 1e-4f);
  EXPECT_NEAR((*anim_)["idle"]->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(arm_->local_position().y, 0.5f, 1e-4f);
  rt.Step(10, 0.02f);
  EXPECT_FLOAT_EQ((*anim_)["walk"]->weight, 1);
  EXPECT_FALSE(anim_->IsPlaying("idle"));
  EXPECT_TRUE(anim_->IsPlaying("walk"));
}

TEST_F(AnimationTest, WrapModesAndSpeed) {
  (*anim_)["reload"]->speed = 2;
  anim_->Play("reload");
  EXPECT_FALSE(anim_->IsPlaying("idle"));
  rt.Step(10, 0.02f);  // 0.2 s at double speed: 0.4 of 0.5 s
  EXPECT_TRUE(anim_->IsPlaying("reload"));
  rt.Step(10, 0.02f);
  EXPECT_FALSE(anim_->IsPlaying("reload"));  // Once stops at the end

  (*anim_)["reload"]->wrap_mode = WrapMode::kClampForever;
  (*anim_)["reload"]->speed = 1;
  anim_->Play("reload");
  rt.Step(50, 0.02f);
  EXPECT_TRUE(anim_->IsPlaying("reload"));
  EXPECT_NEAR(arm_->local_position().y, 2, 1e-4f);
}

TEST_F(AnimationTest, LegacyClipEventsFire) {
  idle_->events.push_back({0.5f, "Step", {}});
  auto* rec = bot_->AddComponent<EventRecorder>();
  rt.Step(100, 0.02f);
  EXPECT_EQ(rec->steps, 2);
}

TEST(AnimClipData, BadKeysAndEventsAreSkippedWithALogLine) {
  LogCapture log;
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
    "format": 1, "name": "c", "wrap_mode": "Loop",
    "curves": [
      {"bone": "a", "position": [[0, 0, 0, 0], [1, 1, 1, 1], [0.5, 9, 9, 9], [2, "x", 0, 0]],
       "rotation": [[0, 0, 0, 0, 0], [1, 0, 90, 0]]},
      {"position": [[0, 1, 1, 1]]},
      {"bone": "b", "scale": "nope"}],
    "events": [{"time": 0.5, "function": "Step"}, {"time": "x", "function": "Step"},
               {"time": 99, "function": "End", "string": "s"}]})"),
                                      nullptr);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].position.times.size(), 2u);
  EXPECT_EQ(clip->curves[0].rotation.times.size(), 1u);
  EXPECT_FLOAT_EQ(clip->length, 1);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_FLOAT_EQ(clip->events[1].time, 1);  // clamped to the clip
  EXPECT_TRUE(log.Contains("skipped"));
  EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse("[1]"), nullptr), nullptr);
  const auto again = AnimationClip::FromJson(clip->ToJson(), nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->curves[0].position.values[1], clip->curves[0].position.values[1]);
}

}  // namespace
}  // namespace eng::test
