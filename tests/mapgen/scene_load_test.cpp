// Every generated scene loads whole with the game's types.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

class GeneratedSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  GeneratedSceneTest() {
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterNavTypes();
    RegisterAllGameFolders();
  }
};

TEST_P(GeneratedSceneTest, Loads) {
  eng::test::TestRuntime rt;
  std::string error;
  EXPECT_TRUE(rt.LoadSceneFile(GetParam(), &error)) << error;
  rt.Step(2);
}

INSTANTIATE_TEST_SUITE_P(Maps, GeneratedSceneTest,
                         ::testing::Values("City", "Yard", "Village", "DesertTown", "SnowBase",
                                           "Island", "Docks", "Rooftops", "ForestCamp",
                                           "Construction", "Market", "Canyon", "Airfield", "Suburb",
                                           "Factory", "Training"));

}  // namespace
