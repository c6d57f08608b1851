/*
 * Drives an Animator through a small controller parsed from inline JSON and checks what comes out:
 * the current state, the blended pose, fired events and bone lookups. The fixture registers clips,
 * parses the controller against them and attaches the animator plus an event recorder to the root
 * object. Each test then sets parameters or calls Play and advances the runtime with rt.Step,
 * since state changes and poses show up after a step. The final test does without that fixture and
 * loads a humanoid controller and rig from data files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/anim/runtime_animator_controller.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_util.h"

namespace eng::test {
namespace {

// The last two transitions of the Base layer are broken on purpose: one targets a state that does
// not exist, the other tests an undeclared parameter. The Upper layer is masked to "arm" at weight
// 0.5, so it can cover half of what Base does to that bone.
constexpr const char* kController = R"({
  "format": 1, "name": "test",
  "parameters": [
    {"name": "speed", "type": "float"}, {"name": "doing", "type": "int"},
    {"name": "crouch", "type": "bool"}, {"name": "jump", "type": "trigger"},
    {"name": "rate", "type": "float", "default": 1}],
  "layers": [{
    "name": "Base", "default_state": "idle",
    "states": [
      {"name": "idle", "clip": "t/idle", "loop": true},
      {"name": "walk", "clip": "t/walk", "loop": true, "speed_parameter": "rate"},
      {"name": "jump", "clip": "t/jump"},
      {"name": "crouch", "clip": "t/idle", "loop": true},
      {"name": "dead", "clip": "t/jump"}],
    "transitions": [
      {"from": "idle", "to": "walk", "duration": 0.2,
       "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "walk", "to": "idle", "duration": 0.2,
       "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.1}]},
      {"from": "idle", "to": "crouch", "duration": 0,
       "conditions": [{"parameter": "crouch", "mode": "if"}]},
      {"from": "idle", "to": "jump", "duration": 0,
       "conditions": [{"parameter": "jump", "mode": "if"}]},
      {"from": "jump", "to": "idle", "duration": 0, "exit_time": 1},
      {"from": "idle", "to": "nowhere", "conditions": [{"parameter": "jump", "mode": "if"}]},
      {"from": "idle", "to": "walk", "conditions": [{"parameter": "missing", "mode": "if"}]}],
    "any_state_transitions": [
      {"to": "dead", "duration": 0,
       "conditions": [{"parameter": "doing", "mode": "equals", "threshold": 10}]}]
  }, {
    "name": "Upper", "weight": 0.5, "mask": ["arm"], "default_state": "aim",
    "states": [{"name": "aim", "clip": "t/aim", "loop": true}]
  }]})";

// Owns the controller, while the animator gets a raw pointer to it. The clip pointers let tests
// edit the clips that the controller's states play.
class AnimatorTest : public ::testing::Test, public AnimFixture {
 protected:
  // Clips are registered before the controller is parsed, because the parser resolves each clip
  // path through the lambda.
  void SetUp() override {
    AddClip("t/idle", TurnClip("idle", "arm", 0, 1, WrapMode::kLoop));
    walk_ = AddClip("t/walk", TurnClip("walk", "arm", 90, 1, WrapMode::kLoop));
    jump_ = AddClip("t/jump", TurnClip("jump", "arm", 180, 0.5f, WrapMode::kOnce));
    AddClip("t/aim", TurnClip("aim", "none", 0, 1, WrapMode::kLoop));
    auto clips = [this](const std::string& p) -> const AnimationClip* {
      return rt->resources().Load<AnimationClip>(p);
    };
    // The capture has to be alive before parsing starts, or the message about the skipped
    // transitions would be missed.
    LogCapture log;
    controller_ =
        RuntimeAnimatorController::FromJson(nlohmann::json::parse(kController), clips, nullptr);
    EXPECT_TRUE(log.Contains("bad transition skipped"));
    ASSERT_NE(controller_, nullptr);
    animator_ = root->AddComponent<Animator>();
    animator_->set_controller(controller_.get());
    recorder_ = root->AddComponent<EventRecorder>();
  }
  // Looks at layer 0 alone. While a blend runs, its target is reported by GetNextAnimatorStateInfo
  // instead.
  bool InState(const char* name) const {
    return animator_->GetCurrentAnimatorStateInfo(0).IsName(name);
  }

  std::unique_ptr<RuntimeAnimatorController> controller_;
  AnimationClip* walk_ = nullptr;
  AnimationClip* jump_ = nullptr;
  Animator* animator_ = nullptr;
  EventRecorder* recorder_ = nullptr;
};

TEST_F(AnimatorTest, BadEntriesAreSkippedAndTheRestLoads) {
  // Seven transitions are written and two are dropped, which leaves five. The any-state transition
  // is not part of this list.
  EXPECT_EQ(controller_->layers[0].transitions.size(), 5u);
  EXPECT_EQ(controller_->parameters.size(), 5u);
  EXPECT_FLOAT_EQ(animator_->GetFloat("rate"), 1);
  EXPECT_TRUE(InState("idle"));
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
  // Both transitions used here have duration 0, so one step is enough to change state.
  animator_->SetTrigger("jump");
  EXPECT_TRUE(animator_->GetBool("jump"));
  rt.Step(1, 0.1f);
  EXPECT_TRUE(InState("jump"));
  EXPECT_FALSE(animator_->GetBool("jump"));
  rt.Step(6, 0.1f);  // the jump clip ends after 0.5 s and returns to idle by exit time
  EXPECT_TRUE(InState("idle"));
  rt.Step(5, 0.1f);
  EXPECT_TRUE(InState("idle"));  // no second jump without a second trigger

  // A trigger that is reset before the next step leaves nothing for the idle-to-jump transition to
  // consume.
  animator_->SetTrigger("jump");
  animator_->ResetTrigger("jump");
  rt.Step(2, 0.1f);
  EXPECT_TRUE(InState("idle"));
}

TEST_F(AnimatorTest, TransitionBlendsOverItsDuration) {
  // A speed of 1 passes the 0.1 threshold. The first step starts the blend at weight 0 and the
  // second brings it to 0.1 / 0.2 = 0.5, so the marker lies midway between idle's 0 and walk's 1.
  animator_->SetFloat("speed", 1);
  rt.Step(1, 0.1f);  // transition begins
  EXPECT_TRUE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("walk"));
  rt.Step(1, 0.1f);  // halfway through the 0.2 s blend
  EXPECT_NEAR(Marker(), 0.5f, 1e-4f);
  rt.Step(2, 0.1f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_TRUE(InState("walk"));
  EXPECT_NEAR(Marker(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ConditionModesOnEachParameterType) {
  animator_->SetBool("crouch", true);
  rt.Step(1, 0.1f);
  EXPECT_TRUE(InState("crouch"));
  // No listed transition leaves "crouch", so the any-state one is the way out. It needs "doing" to
  // equal 10, and 9 must not match.
  animator_->SetInteger("doing", 9);
  rt.Step(1, 0.1f);
  EXPECT_TRUE(InState("crouch"));
  animator_->SetInteger("doing", 10);
  rt.Step(1, 0.1f);
  EXPECT_TRUE(InState("dead"));
  // "doing" is still 10 here, so the condition keeps holding. Three steps play 0.3 s of the 0.5 s
  // clip, a normalized time near 0.6; a restart on each frame would hold it near 0.
  rt.Step(3, 0.1f);  // any-state transitions do not restart their own state
  EXPECT_GT(animator_->GetCurrentAnimatorStateInfo(0).normalized_time, 0.5f);
}

TEST_F(AnimatorTest, EventCallsItsMethodOncePerLoop) {
  walk_->events.push_back({0.25f, "Step", {}});
  walk_->events.push_back({0.75f, "Hit", int32_t{7}});
  // Keeps the walk-to-idle transition from firing, as its condition is a speed below 0.1.
  animator_->SetFloat("speed", 1);
  animator_->Play("walk");
  rt.Step(50, 0.02f);  // 1.0 s: one loop
  EXPECT_EQ(recorder_->steps, 1);
  EXPECT_EQ(recorder_->last_hit, 7);
  // Two more seconds add two loops, so the count goes from 1 to 3.
  rt.Step(100, 0.02f);
  EXPECT_EQ(recorder_->steps, 3);
  animator_->SetFloat("rate", 2);  // the speed parameter doubles the state's pace
  rt.Step(50, 0.02f);
  EXPECT_EQ(recorder_->steps, 5);
  animator_->SetFloat("rate", 10);
  // 0.3 s at rate 10 covers 3 s of a 1 s clip, taking the count from 5 to 8.
  rt.Step(1, 0.3f);  // three loops in one frame fire three times
  EXPECT_EQ(recorder_->steps, 8);
}

TEST_F(AnimatorTest, MaskedLayerBlendsOnlyItsBones) {
  // The new clip moves both arm and leg, but the layer's mask names just the arm, so the leg must
  // stay at 0 even though its curve asks for 4.
  auto* other = &rt.scene().CreateObject("leg", &root->transform())->transform();
  auto aim = TurnClip("aim", "arm", 90, 1, WrapMode::kLoop);
  BoneCurve leg;
  leg.bone = "leg";
  leg.position.times = {0};
  leg.position.values = {Vector3(0, 4, 0)};
  aim->curves.push_back(leg);
  // Swaps the clip inside the loaded controller. Rebind follows so that the animator picks up the
  // new clip and the leg object.
  const_cast<AnimatorLayerDef&>(controller_->layers[1]).states[0].clip =
      AddClip("t/aim2", std::move(aim));
  animator_->Rebind();
  rt.Step(1, 0.02f);
  EXPECT_NEAR(Marker(), 0.5f, 1e-4f);  // idle 0 under aim 1 at weight 0.5
  EXPECT_FLOAT_EQ(other->local_position().y, 0);
  animator_->SetLayerWeight(1, 0);
  rt.Step(1, 0.02f);
  EXPECT_NEAR(Marker(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, DampedFloatApproachesTarget) {
  // The time step is passed in, so the value moves inside SetFloat without any rt.Step. Thirty
  // calls cover 0.6 s, twice the 0.3 s damping time, and leave the value short of 1; 300 more
  // bring it within 0.001.
  for (int i = 0; i < 30; ++i) animator_->SetFloat("speed", 1, 0.3f, 0.02f);
  const float after = animator_->GetFloat("speed");
  EXPECT_GT(after, 0.3f);
  EXPECT_LT(after, 1.0f);
  for (int i = 0; i < 300; ++i) animator_->SetFloat("speed", 1, 0.3f, 0.02f);
  EXPECT_NEAR(animator_->GetFloat("speed"), 1, 1e-3f);
}

TEST_F(AnimatorTest, DisabledOrCulledAnimatorStandsStill) {
  // Holds the animator in "walk" once time runs, because a speed of 0 would allow the return to
  // idle.
  animator_->SetFloat("speed", 1);
  animator_->Play("walk");
  animator_->set_enabled(false);
  rt.Step(10, 0.05f);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalized_time, 0);
  animator_->set_enabled(true);
  animator_->culling_mode = AnimatorCullingMode::kCullCompletely;
  animator_->set_visible(false);
  rt.Step(10, 0.05f);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalized_time, 0);
  animator_->set_visible(true);
  // Just these last 0.5 s count. The 1 s spent disabled and then culled is not caught up
  // afterwards.
  rt.Step(10, 0.05f);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalized_time, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, CarriedObjectFollowsItsBone) {
  Transform* hand = animator_->GetBoneTransform("arm");
  ASSERT_EQ(hand, bone);
  auto* gun = &rt.scene().CreateObject("gun", hand)->transform();
  gun->set_local_position({0, 0, 1});
  // Starts the 90 degree turn at its midpoint. The tiny step applies the pose while hardly
  // advancing it, which also matters because speed is 0 and the transition back to idle may begin.
  // The gun sits one unit along the hand's z axis, so its x becomes sin 45, about 0.707.
  animator_->Play("walk", 0, 0.5f);  // 45 degrees about Y
  rt.Step(1, 0.0001f);
  EXPECT_NEAR(gun->position().x, std::sin(Mathf::kDeg2Rad * 45), 1e-3f);
  EXPECT_EQ(animator_->GetBoneTransform("nope"), nullptr);
}

TEST(AnimatorScene, HumanoidRigAndControllerFromDataFiles) {
  AnimFixture f;
  f.rt.LoadScene(R"({"format": 1, "objects": [{"name": "Man", "components": [
      {"type": "Animator", "fields": {"controller": "anim/humanoid/humanoid_controller.json"}}]}]})");
  Object* man = f.rt->Find("Man");
  std::ifstream in(f.rt->resources().Resolve("anim/humanoid/rig.json"));
  auto rig = Rig::FromJson(nlohmann::json::parse(in), nullptr);
  ASSERT_NE(rig, nullptr);
  // The bones are built after the scene has loaded the animator, so Rebind is needed before it can
  // find them.
  rig->Build(*man);
  auto* animator = man->GetComponent<Animator>();
  animator->Rebind();
  ASSERT_NE(animator->controller(), nullptr);
  for (const AnimatorLayerDef& layer : animator->controller()->layers) {
    // A state may lack a clip only if it is named "empty"; any other one means that its clip
    // failed to load.
    for (const AnimatorStateDef& s : layer.states)
      EXPECT_TRUE(s.clip || s.name == "empty") << s.name;
  }
  for (const char* bone : {"pelvis", "spine", "spine1", "head", "hand_l", "hand_r"}) {
    EXPECT_NE(animator->GetBoneTransform(bone), nullptr) << bone;
  }
  animator->SetFloat("vertical", 1);
  // Allows 0.8 s for the controller to reach "run", and 0.4 s below for "die".
  f.rt.Step(40, 0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  animator->SetBool("death", true);
  f.rt.Step(20, 0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die"));
}

}  // namespace
}  // namespace eng::test
