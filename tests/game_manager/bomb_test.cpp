// The bomb on the generated Yard, offline: it waits at its team's base, is carried to a site,
// planted, defused or exploded, and the round goes to the side the rules name.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "tests/game_manager/mode_map_fixture.h"

namespace game_test {
namespace {

using Condition = sc_bomb::EnumCondition;
using Step = sc_net_work::EnumGameStep;

class BombTest : public ModeMapTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start(sc_net_work::EnumMod::Bomb));
    bomb_ = net_->game.bomb.Get();
    ASSERT_NE(bomb_, nullptr);
    ASSERT_FALSE(net_->game.bomb_point.empty());
  }
  // The bomb handed to the player's team (`own`) or to the other one, lying at its base.
  void GiveBombTo(bool own) {
    const int team = Man()->team;
    bomb_->team = own ? team : 1 - team;
    Step(0.1f);
    ASSERT_EQ(bomb_->condition, Condition::Dropped);
  }
  // Planted by nobody in particular, with a fuse long enough for the defusal checks.
  void PlantForOtherTeam(int fuse) {
    GiveBombTo(false);
    bomb_->timer_max = fuse;
    bomb_->BombPlanted();
    Step(0.1f);
  }
  int Score(int team) const { return net_->game.team[static_cast<size_t>(team)].score; }
  eng::Vector3 BombAt() const { return bomb_->transform().position(); }

  sc_bomb* bomb_ = nullptr;
};

TEST_F(BombTest, ANewGameHandsTheBombToTheNextTeamAtItsBase) {
  // The first game moves the bomb on from team 0.
  EXPECT_EQ(bomb_->team, 1);
  EXPECT_EQ(bomb_->condition, Condition::Dropped);
  const int set = net_->game.team[1].team_set;
  const eng::Object* base = net_->game.team_set[static_cast<size_t>(set)].bomb_point.Get();
  ASSERT_NE(base, nullptr);
  EXPECT_LT((BombAt() - At(base)).Magnitude(), 0.5f);
  EXPECT_TRUE(bomb_->mesh->active_self());
  EXPECT_TRUE(bomb_->icons->active_self());
  ASSERT_NE(bomb_->radar_icon.Get(), nullptr);
  EXPECT_TRUE(bomb_->radar_icon->active_self());
}

TEST_F(BombTest, TheFlagsAndTheirBaseMarkersStayHiddenOutsideTheirMode) {
  for (const ClassTeamSet& set : net_->game.team_set) {
    const sc_flag* flag = set.flag.Get();
    if (!flag) continue;
    EXPECT_FALSE(flag->mesh->active_in_hierarchy());
    const eng::Transform* marker = flag->base_point->transform().Find("icon");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->object().active_in_hierarchy());
  }
}

TEST_F(BombTest, CarriedToASitePlantedAndExplodedWinsTheRoundForTheBombsTeam) {
  GiveBombTo(true);
  const int team = Man()->team;
  Put(BombAt());
  ASSERT_TRUE(StepUntil([&] { return bomb_->condition == Condition::Taken; }, 1.2f));
  Step(0.1f);
  EXPECT_EQ(Man()->current_object, sc_bomb::kCarriedBomb);
  EXPECT_FALSE(bomb_->mesh->active_self());  // the carrier holds it
  EXPECT_TRUE(bomb_->icons->active_self());  // the carrier's team sees where it is

  Put(At(net_->game.bomb_point.front().Get()));
  ASSERT_TRUE(StepUntil([&] { return bomb_->condition == Condition::Planted; }, 1.2f));
  EXPECT_EQ(Man()->take_object, 0);
  EXPECT_NEAR(bomb_->timer, 20, 0.05f);
  Step(0.1f);
  EXPECT_TRUE(bomb_->bar_timer->object().active_self());

  Put(At(net_->game.bomb_point.front().Get()) + eng::Vector3(6, 0, 0));
  const eng::Ref<sc_man> planter = Man();
  const int before = Score(team);
  Step(21);
  EXPECT_EQ(bomb_->condition, Condition::Explode);
  EXPECT_EQ(Score(team), before + 1);
  EXPECT_EQ(net_->game_step, Step::end);
  EXPECT_FALSE(bomb_->mesh->active_self());
  EXPECT_FALSE(bomb_->bar_timer->object().active_self());
  ASSERT_NE(bomb_->radar_icon.Get(), nullptr);
  EXPECT_FALSE(bomb_->radar_icon->active_self());
  // The blast reaches everyone near the site, its own team too.
  EXPECT_TRUE(!planter || planter->death);
}

TEST_F(BombTest, DefusalTakesTenSecondsAndLeavingAtSecondNineStartsItOver) {
  PlantForOtherTeam(60);
  const int team = Man()->team;
  Put(BombAt());
  ASSERT_TRUE(StepUntil([&] { return bomb_->diffuser.Get() == Man(); }, 1.1f));
  Step(9.0f);
  EXPECT_NEAR(bomb_->diffuse, 90, 0.5f);
  EXPECT_TRUE(bomb_->bar_diffuse->object().active_self());
  Put(BombAt() + eng::Vector3(5, 0, 0));
  Step(0.1f);
  EXPECT_EQ(bomb_->diffuse, 0);
  EXPECT_FALSE(bomb_->bar_diffuse->object().active_self());

  Put(BombAt());
  const int before = Score(team);
  Step(12.5f);
  EXPECT_EQ(bomb_->condition, Condition::Diffused);
  EXPECT_EQ(bomb_->diffuse, 100);
  EXPECT_EQ(Score(team), before + 1);
  EXPECT_TRUE(bomb_->mesh->active_self());
  EXPECT_FALSE(bomb_->icons->active_self());
}

TEST_F(BombTest, OnlyTheBombsTeamCarriesItAndOnlyTheOthersDefuseIt) {
  GiveBombTo(false);
  Put(BombAt());
  Step(2.5f);
  EXPECT_EQ(bomb_->condition, Condition::Dropped);

  GiveBombTo(true);
  bomb_->BombPlanted();
  Put(BombAt());
  Step(2.5f);
  EXPECT_EQ(bomb_->diffuser.Get(), nullptr);
  EXPECT_EQ(bomb_->diffuse, 0);
}

TEST_F(BombTest, ACarrierWhoDisappearsDropsTheBombWhereHeWas) {
  GiveBombTo(true);
  Put(BombAt());
  Step(1.2f);
  ASSERT_EQ(bomb_->condition, Condition::Taken);
  const eng::Vector3 carried = BombAt();
  rt_->Destroy(&Man()->object());
  Step(0.1f);
  EXPECT_EQ(bomb_->condition, Condition::Dropped);
  EXPECT_LT((BombAt() - carried).Magnitude(), 2.5f);
}

// The beep clip and the fuse bar for the time left of the default 20 s fuse.
TEST_F(BombTest, BeepsAndBarFollowTheFuseSpent) {
  struct Case {
    float timer;
    int beep;
    int bar;
  } cases[] = {{20, 0, 0},    {16.1f, 0, 4},  {15.9f, 1, 4},   {11.9f, 2, 9},
               {7.9f, 3, 14}, {3.9f, 4, 19},  {0.02f, 4, 24}, {0, -1, -1}};
  bomb_->timer_max = 20;
  for (const Case& c : cases) {
    bomb_->timer = c.timer;
    EXPECT_EQ(bomb_->BeepIndex(), c.beep) << c.timer;
    EXPECT_EQ(bomb_->TimerSprite(), c.bar) << c.timer;
  }
}

}  // namespace
}  // namespace game_test
