// The generated City played offline: the local player's character is armed on spawn.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/transform.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game_manager/city_offline.h"
#include "tests/harness/harness.h"
#include "weapons/sc_weapon.h"

namespace {

TEST(ArmingTest, CityPlayerStartsWithTheFirstWeaponAndSelectsTheLoadout) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(game_test::LoadCityOffline(rt));
  rt.Step(60, 0.02f);
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  sc_man* man = net->script_man.Get();
  ASSERT_NE(man, nullptr);
  const sc_weapon* holder = man->GetComponent<sc_weapon>();
  ASSERT_NE(holder, nullptr);
  ASSERT_FALSE(holder->weapon.empty());
  EXPECT_EQ(holder->weapon[0].index, 50);
  // The last weapon of the filled loadout slots is in hand, with its model shown.
  const ClassWeapon* current = holder->Current();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(holder->weapon_select, current->index);
  EXPECT_EQ(current->bullets, current->max_bullets);
  ASSERT_TRUE(current->transform);
  EXPECT_TRUE(current->transform->object().active_in_hierarchy());
  EXPECT_TRUE(current->shoot_point);
  EXPECT_EQ(net->player_weapon.size(), holder->weapon.size());
}

}  // namespace
