/*
 * Checks when component callbacks run and when objects cease to exist: creation, activation,
 * deferred destruction, scene loads and fixed steps. Recorder components write each callback as
 * "label.Callback" to a global journal, which the tests compare with the expected order after
 * stepping frames. Ref handles show whether a target is still alive without touching freed memory.
 * The last test covers a scene that is dropped directly, outside the frame loop.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The journal is shared by the whole process, so entries of earlier tests must go first.
    Journal().clear();
  }
  // Scene files of the core's own: the shipped ones need the render and game types.
  TestRuntime rt{1, VANTRELL_CORE_TEST_DATA};
};

// Returns the journal entries that start with the prefix, in their original order. Searching
// backwards from position 0 can match at the very start and nowhere else.
std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : Journal()) {
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

TEST_F(LifecycleTest, CallbacksRunInOrder) {
  Recorder* r = rt.CreateWith<Recorder>("A");
  rt.Step(1);
  rt->Destroy(&r->object());
  rt.Step(1);
  // Once destroyed, the object gets no more updates before it goes at the frame's end.
  const std::vector<std::string> want = {"r.Awake",      "r.OnEnable",  "r.Start",    "r.Update",
                                         "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
  EXPECT_EQ(Journal(), want);
}

// Creates a Recorder during its first Update.
class Spawner : public Behaviour {
  ENG_TYPE(Spawner, Behaviour)
 public:
  Recorder* spawned = nullptr;
  void Update() override {
    // Spawns once; later frames leave the child alone.
    if (!spawned) {
      spawned = object().scene().CreateObject("Child")->AddComponent<Recorder>();
      spawned->label = "child";
    }
  }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Spawner* s = rt.CreateWith<Spawner>();
  rt.Step(1);
  ASSERT_NE(s->spawned, nullptr);
  // The child was made in the middle of the update pass, so it is left out of that pass and has
  // not started yet.
  EXPECT_EQ(s->spawned->updates, 0);
  EXPECT_FALSE(s->spawned->started());
  rt.Step(1);
  EXPECT_EQ(s->spawned->updates, 1);
  const auto child = Only("child.");  // labelled after Awake and OnEnable
  ASSERT_GE(child.size(), 2u);
  EXPECT_EQ(child[0], "child.Start");
  EXPECT_EQ(child[1], "child.Update");
}

// Destroys the object of another behaviour, and its own, during Update.
class Destroyer : public Behaviour {
  ENG_TYPE(Destroyer, Behaviour)
 public:
  Ref<Recorder> victim;
  void Update() override {
    // Both calls merely mark their objects, so it is fine to go on and destroy the own object
    // while its Update is still running.
    if (victim) runtime().Destroy(&victim->object());
    runtime().Destroy(&object());
  }
};

TEST_F(LifecycleTest, DestroyDuringIterationIsDeferredAndSkipsLaterUpdates) {
  // Created before the recorder so that its Update comes first and can mark the victim in time.
  Destroyer* d = rt.CreateWith<Destroyer>("D");
  Recorder* r = rt.CreateWith<Recorder>("R");
  d->victim = r;
  Ref<Recorder> ref(r);
  Ref<Destroyer> dref(d);
  rt.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(dref);
  // The victim was marked during the pass, so its own Update did not run.
  EXPECT_TRUE(Only("r.Update").empty());
  EXPECT_EQ(Only("r.OnDestroy").size(), 1u);
  EXPECT_EQ(rt.scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, RefReadsNullOnceTheTargetIsDestroyed) {
  Object* parent = rt.CreateObject("P");
  Object* child = rt.CreateObject("C");
  child->transform().SetParent(&parent->transform());
  Recorder* r = child->AddComponent<Recorder>();
  Ref<Object> pref(parent), cref(child);
  Ref<Recorder> rref(r);
  Ref<Transform> tref(&child->transform());
  // Destroying the parent takes the child along with its components, so all four handles must end
  // up null, though not before the frame is over.
  rt->Destroy(parent);
  EXPECT_TRUE(pref) << "destroy takes effect at the end of the frame";
  EXPECT_TRUE(parent->destroying());
  rt.Step(1);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(cref);
  EXPECT_FALSE(rref);
  EXPECT_FALSE(tref);
  EXPECT_EQ(rref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  Object* o = rt.CreateObject("O");
  Recorder* r = o->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  // Given a component, Destroy removes just that one, again at the end of the frame.
  rt->Destroy(r);
  rt.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Only("r.OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, SetActiveAndEnabledDriveOnEnableAndOnDisable) {
  Object* parent = rt.CreateObject("P");
  Object* child = rt.CreateObject("C");
  child->transform().SetParent(&parent->transform());
  Recorder* r = child->AddComponent<Recorder>();
  rt.Step(1);
  Journal().clear();
  // Deactivating the parent disables the child's recorder, even though the child's own active flag
  // is untouched.
  parent->SetActive(false);
  EXPECT_FALSE(child->active_in_hierarchy());
  rt.Step(1);
  // The single update dates from the step before the deactivation.
  EXPECT_EQ(r->updates, 1);
  r->set_enabled(false);  // inactive: no callback
  // The recorder is still disabled at this point, so activation alone brings no callback. Enabling
  // it on the next line gives the one OnEnable, and Start does not run a second time.
  parent->SetActive(true);
  r->set_enabled(true);
  rt.Step(1);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivated) {
  Object* o = rt.CreateObject("O");
  o->SetActive(false);
  // On an inactive object even Awake is held back, so the journal stays empty for two frames.
  Recorder* r = o->AddComponent<Recorder>();
  rt.Step(2);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  rt.Step(1);
  EXPECT_TRUE(r->started());
  EXPECT_EQ(Journal().front(), "r.Awake");
}

// Asks for a scene load in Update; LateUpdate still runs in the old scene.
class Loader : public Behaviour {
  ENG_TYPE(Loader, Behaviour)
 public:
  // This only files a request. The rest of the frame, LateUpdate included, still runs in the old
  // scene.
  void Update() override { runtime().LoadScene("Empty"); }
  void LateUpdate() override { late_in_old_scene = object().scene().name() == "Test"; }
  bool late_in_old_scene = false;
};

TEST_F(LifecycleTest, SceneLoadRequestedMidFrameHappensAtTheEndOfTheFrame) {
  ASSERT_TRUE(rt.LoadScene(R"({"objects": [{"name": "Old", "components": [
      {"type": "Recorder", "fields": {"label": "old"}}]}]})"));
  // Created after the load above, so it belongs to the scene that its own request will replace.
  Ref<Loader> loader(rt.CreateWith<Loader>("L"));
  bool late_in_old_scene = false;
  int loaded = 0;
  rt->scene_loaded.Add([&](Scene& s) { loaded += s.name() == "Empty"; });
  rt->scene_loaded.Add([&](Scene&) { late_in_old_scene = true; });
  rt.Step(1);
  EXPECT_EQ(rt.scene().name(), "Empty");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Only("old.OnDestroy").size(), 1u);
  // The old recorder got its LateUpdate after the load was requested, which shows that the frame
  // was completed first.
  EXPECT_EQ(Only("old.LateUpdate").size(), 1u);
  EXPECT_FALSE(loader) << "the old scene's objects are gone";
  EXPECT_TRUE(late_in_old_scene);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
  Recorder* kept = rt.CreateWith<Recorder>("Kept");
  kept->label = "kept";
  rt->DontDestroyOnLoad(&kept->object());
  Ref<Recorder> ref(kept);
  // Loads at once, without running a frame, so the three steps below account for all three
  // updates.
  ASSERT_TRUE(rt->LoadSceneNow("Empty"));
  rt.Step(3);
  ASSERT_TRUE(ref);
  EXPECT_EQ(kept->updates, 3);
  EXPECT_EQ(rt->Find("Kept"), &kept->object());
  EXPECT_TRUE(Only("kept.OnDestroy").empty());
}

// The counts are cumulative: 5, then 2 more at half speed, 8 at the cap and 1 for a normal frame,
// 16 in all.
TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithACatchUpCap) {
  Recorder* r = rt.CreateWith<Recorder>();
  rt.Step(1, 0.1f);  // five steps of 0.02 s
  EXPECT_EQ(r->fixed_updates, 5);
  rt->time().set_time_scale(0.5f);
  rt.Step(1, 0.08f);  // 0.04 s scaled: two steps
  EXPECT_EQ(r->fixed_updates, 7);
  rt->time().set_time_scale(1);
  rt.Step(1, 5.0f);  // clamped to the maximum delta, capped at 8 steps
  EXPECT_EQ(r->fixed_updates, 15);
  rt.Step(1, 0.02f);
  EXPECT_EQ(r->fixed_updates, 16) << "the backlog is dropped, not replayed";
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(SceneTest, ASceneDroppedWithObjectsFreesThemWithoutCallbacks) {
  RegisterTestTypes();
  // Declared before the scene, which refers to it, and so outlives it.
  TestRuntime rt;
  Ref<Recorder> ref;
  {
    Scene scene(&rt.runtime(), "Loose", -1);
    Object* parent = scene.CreateObject("P");
    Object* child = scene.CreateObject("C", &parent->transform());
    ref = child->AddComponent<Recorder>();
    parent->AddComponent<Recorder>();
    // Adding the components has already logged their first callbacks. Clearing here means that
    // anything found later comes from the scene's destruction.
    Journal().clear();
  }
  // The handle must read null even though no OnDestroy ran, so clearing it cannot depend on that
  // callback.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace eng::test
