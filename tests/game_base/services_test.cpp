// The runtime's game services: the top's implementations are found from any component of their
// runtime, read null once destroyed, and belong to one runtime only.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "tests/fakes/fake_world.h"
#include "tests/harness/harness.h"

namespace {

// Puts fake implementations into headless runtimes and checks what the static lookups return. Of
// answers for the runtime of the component it is given, whereas Find takes no argument and relies
// on the current runtime, so MakeCurrent must come before it. Creating a fake is all it takes to
// attach it.
TEST(ServicesTest, AttachedImplementationsAreFoundFromAnyComponentOfTheirRuntime) {
  eng::test::TestRuntime rt;
  auto* someone = rt.CreateWith<FakeCharacter>("Someone");
  EXPECT_EQ(WorldRules::Of(*someone), nullptr) << "a runtime without a game has no services";
  EXPECT_EQ(WorldAssets::Of(*someone), nullptr);
  EXPECT_EQ(WindowOpener::Of(*someone), nullptr);

  auto* rules = rt.CreateWith<FakeRules>("Network");
  auto* world = rt.CreateWith<FakeWorld>("Game");
  auto* windows = rt.CreateWith<FakeWindows>("Windows");
  EXPECT_EQ(WorldRules::Of(*someone), rules);
  EXPECT_EQ(WorldAssets::Of(*someone), world);
  EXPECT_EQ(WindowOpener::Of(*someone), windows);
  rt->MakeCurrent();
  EXPECT_EQ(WorldAssets::Find(), world);
}

TEST(ServicesTest, ADestroyedImplementationReadsNullAndALaterOneReplacesIt) {
  eng::test::TestRuntime rt;
  auto* someone = rt.CreateWith<FakeCharacter>("Someone");
  auto* first = rt.CreateWith<FakeRules>("Network");
  // The whole object is destroyed, and the lookup is read after a step; `first` must not be used
  // from then on.
  rt->Destroy(&first->object());
  rt.Step(1);
  EXPECT_EQ(WorldRules::Of(*someone), nullptr);
  auto* second = rt.CreateWith<FakeRules>("Network");
  EXPECT_EQ(WorldRules::Of(*someone), second);
}

TEST(ServicesTest, EachRuntimeKeepsItsOwn) {
  eng::test::TestRuntime a, b;
  auto* rules_a = a.CreateWith<FakeRules>("Network");
  auto* in_b = b.CreateWith<FakeCharacter>("Someone");
  // Rules exist only in the other runtime here, so a slot shared by the process would fail.
  EXPECT_EQ(WorldRules::Of(*in_b), nullptr);
  auto* rules_b = b.CreateWith<FakeRules>("Network");
  EXPECT_EQ(WorldRules::Of(*in_b), rules_b);
  // Checked last, to show that the second runtime's rules did not displace the first's.
  EXPECT_EQ(WorldRules::Of(*rules_a), rules_a);
}

}  // namespace
