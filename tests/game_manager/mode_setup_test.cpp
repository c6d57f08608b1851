// The set-up of a new game's weapon rain on a generated map, with nothing to rain.
#include <gtest/gtest.h>

#include <vector>

#include "game/modes/sc_drop_object.h"
#include "tests/game_manager/mode_map_fixture.h"

namespace game_test {
namespace {

using Mod = sc_net_work::EnumMod;

class ModeSetupTest : public ModeMapTest {};

TEST_F(ModeSetupTest, AWeaponRainWithoutAircraftOrCratesPlacesNothing) {
  ASSERT_TRUE(Start(Mod::WeaponRain));
  std::vector<sc_drop_object*> before;
  rt_->FindObjectsOfType(before);
  net_->game.helicopter = nullptr;
  net_->game.drop_objects.clear();
  net_->SetWeaponRain();
  Step(0.1f);
  std::vector<sc_drop_object*> after;
  rt_->FindObjectsOfType(after);
  EXPECT_EQ(after.size(), before.size());
}

}  // namespace
}  // namespace game_test
