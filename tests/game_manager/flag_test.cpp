// Capture the flag on the generated Yard, offline: the flags stand at their bases in their
// teams' colours, an enemy flag is taken, carried home and captured, a dropped flag waits where
// it fell until its own team returns it.
#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/modes/sc_flag.h"
#include "tests/game_manager/mode_map_fixture.h"

namespace game_test {
namespace {

using Condition = sc_flag::EnumCondition;
using Step = sc_net_work::EnumGameStep;

class FlagTest : public ModeMapTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(sc_net_work::EnumMod::CaptureFlag)); }

  sc_flag* FlagOf(int team) const {
    const int set = net_->game.team[static_cast<size_t>(team)].team_set;
    return net_->game.team_set[static_cast<size_t>(set)].flag.Get();
  }
  int Own() const { return Man()->team; }
  int Enemy() const { return 1 - Man()->team; }
  int Score(int team) const { return net_->game.team[static_cast<size_t>(team)].score; }
  static eng::Vector3 BaseOf(const sc_flag* flag) { return At(flag->base_point.Get()); }
  // The player takes the enemy flag at its base.
  void TakeEnemyFlag() {
    Put(BaseOf(FlagOf(Enemy())));
    ASSERT_TRUE(StepUntil([&] { return FlagOf(Enemy())->condition == Condition::Taken; }, 1.2f));
  }

  // The team sets the game uses, so that a third base's flag is checked too.
  size_t UsedSets() const { return net_->game.team.size(); }
};

TEST_F(FlagTest, EveryPlayingTeamsFlagStandsAtItsBaseInItsColour) {
  for (int team = 0; team < static_cast<int>(UsedSets()); ++team) {
    const sc_flag* flag = FlagOf(team);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->team, team);
    EXPECT_EQ(flag->condition, Condition::Base);
    EXPECT_TRUE(flag->mesh->active_self());
    EXPECT_LT((flag->transform().position() - BaseOf(flag)).Magnitude(), 0.01f);
    ASSERT_NE(flag->icon.Get(), nullptr);
    ASSERT_NE(net_->TeamColor(team), nullptr);
    EXPECT_EQ(flag->icon->material().color, *net_->TeamColor(team));
  }
  // A base no team plays from keeps its flag hidden.
  for (const ClassTeamSet& set : net_->game.team_set) {
    const sc_flag* flag = set.flag.Get();
    bool used = false;
    for (size_t t = 0; t < UsedSets(); ++t) used |= FlagOf(static_cast<int>(t)) == flag;
    if (flag && !used) {
      EXPECT_EQ(flag->condition, Condition::None);
    }
  }
}

TEST_F(FlagTest, TheEnemyFlagCarriedHomeWhileTheOwnStandsThereWinsTheRound) {
  TakeEnemyFlag();
  sc_flag* enemy = FlagOf(Enemy());
  EXPECT_EQ(enemy->owner.Get(), Man());
  Step(0.1f);
  EXPECT_EQ(Man()->current_object, sc_flag::kCarriedFlag + Enemy());
  EXPECT_FALSE(enemy->mesh->active_self());

  const int team = Own();
  const int before = Score(team);
  Put(BaseOf(FlagOf(team)));
  ASSERT_TRUE(StepUntil([&] { return net_->game_step == Step::end; }, 1.2f));
  EXPECT_EQ(Score(team), before + 1);
  EXPECT_EQ(enemy->condition, Condition::Base);
  EXPECT_LT((enemy->transform().position() - BaseOf(enemy)).Magnitude(), 0.01f);
  EXPECT_EQ(Man()->take_object, 0);
}

TEST_F(FlagTest, NoCaptureWhileTheOwnFlagIsAwayFromItsBase) {
  TakeEnemyFlag();
  sc_flag* own = FlagOf(Own());
  own->FlagDropped();
  own->transform().set_position(BaseOf(own) + eng::Vector3(0, 0, 30));
  const int before = Score(Own());
  Put(BaseOf(FlagOf(Own())) + eng::Vector3(0, 0, 0.5f));
  Step(2.5f);
  EXPECT_EQ(Score(Own()), before);
  EXPECT_EQ(FlagOf(Enemy())->condition, Condition::Taken);
}

TEST_F(FlagTest, ADroppedFlagStaysUntilItsTeamReturnsIt) {
  TakeEnemyFlag();
  sc_flag* enemy = FlagOf(Enemy());
  // The carrier walks 5 m from the base, and is gone.
  Put(BaseOf(enemy) + eng::Vector3(5, 0, 0));
  Step(0.1f);
  rt_->Destroy(&Man()->object());
  Step(0.1f);
  ASSERT_EQ(enemy->condition, Condition::Dropped);
  const eng::Vector3 lying = enemy->transform().position();
  EXPECT_GT((lying - BaseOf(enemy)).Magnitude(), 4.0f);
  EXPECT_TRUE(enemy->mesh->active_self());
  Step(3);
  EXPECT_EQ(enemy->condition, Condition::Dropped);
  EXPECT_EQ(enemy->transform().position(), lying);
}

TEST_F(FlagTest, AMemberOfTheFlagsTeamReturnsItBeforeAnEnemyTakesIt) {
  sc_flag* own = FlagOf(Own());
  own->FlagDropped();
  Put(own->transform().position());
  ASSERT_TRUE(StepUntil([&] { return own->condition != Condition::Dropped; }, 1.2f));
  EXPECT_EQ(own->condition, Condition::Base);
  EXPECT_LT((own->transform().position() - BaseOf(own)).Magnitude(), 0.01f);
}

}  // namespace
}  // namespace game_test
