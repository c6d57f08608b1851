// Every generated scene loads whole with the game's types; a team map's radar shows its bomb
// sites in the Bomb mode only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/canvas.h"
#include "engine/nav/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "gui/map/sc_radar.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace {

// Loads the generated scenes with physics, rendering, navigation and game types registered, which
// must happen before a scene is read, so both fixtures call this from their constructors. One
// suite loads each listed map and steps it; the other loads a single map under two game modes and
// looks at the radar icons that follow its bomb sites.
void RegisterGameTypes() {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterNavTypes();
  RegisterAllGameFolders();
}

class GeneratedSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  GeneratedSceneTest() { RegisterGameTypes(); }
};

TEST_P(GeneratedSceneTest, Loads) {
  eng::test::TestRuntime rt;
  std::string error;
  EXPECT_TRUE(rt.LoadSceneFile(GetParam(), &error)) << error;
  // Loading alone would not run the components; two frames do.
  rt.Step(2);
}

INSTANTIATE_TEST_SUITE_P(Maps, GeneratedSceneTest,
                         ::testing::Values("City", "Yard", "Village", "DesertTown", "SnowBase",
                                           "Island", "Docks", "Rooftops", "ForestCamp",
                                           "Construction", "Market", "Canyon", "Airfield", "Suburb",
                                           "Factory", "Training"));

struct SiteCase {
  int mod;
  bool shown;
};

class BombSiteIcons : public ::testing::TestWithParam<SiteCase> {
 protected:
  BombSiteIcons() { RegisterGameTypes(); }
};

TEST_P(BombSiteIcons, FollowTheSitesOnTheRadar) {
  eng::test::TestRuntime rt;
  // Set before the scene loads, so the mode is in place when its objects first start.
  rt.settings().SetInt("mod", GetParam().mod);
  ASSERT_TRUE(rt.LoadSceneFile("Yard"));
  rt.Step(3);
  std::vector<sc_radar_icon*> icons;
  rt->FindObjectsOfType(icons);
  int sites = 0;
  for (const sc_radar_icon* icon : icons) {
    const eng::Object* target = icon->target.Get();
    // rfind limited to position 0 is a prefix test, so every name beginning with "Bomb Site"
    // matches. Icons without a target are passed over.
    if (!target || target->name().rfind("Bomb Site", 0) != 0) continue;
    ++sites;
    // Stops the test before the first image is read from an empty list.
    ASSERT_FALSE(icon->image.empty()) << target->name();
    EXPECT_EQ(icon->image[0]->enabled(), GetParam().shown) << target->name();
  }
  // Without this count the loop would pass even if it met no site icon.
  EXPECT_EQ(sites, 2);
}

// Bomb (1) shows both sites; the plain team match (0) hides them with their marks.
INSTANTIATE_TEST_SUITE_P(Modes, BombSiteIcons,
                         ::testing::Values(SiteCase{1, true}, SiteCase{0, false}));

}  // namespace
