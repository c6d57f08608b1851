// The generated City gives the local player's character its minimap marker.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_mp_icon.h"
#include "tests/game_manager/city_offline.h"
#include "tests/harness/harness.h"

namespace {

TEST(CityIconsTest, PlayersCharacterGetsOneMarker) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(game_test::LoadCityOffline(rt));
  rt.Step(200, 0.02f);
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  const sc_man* man = net->script_man.Get();
  ASSERT_NE(man, nullptr);
  ASSERT_TRUE(man->script_icon);
  EXPECT_EQ(man->script_icon->target.Get(), &man->object());
  // The City's bots have markers of their own; the player's character has exactly one.
  int own = 0;
  for (const auto& icon : net->pool_mm_icon_u) {
    if (icon && icon->target.Get() == &man->object()) ++own;
  }
  EXPECT_EQ(own, 1);
}

}  // namespace
