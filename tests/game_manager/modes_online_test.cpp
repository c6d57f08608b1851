// The bomb and the flags online on the generated Yard: the master client runs their rules and
// the other peer sees the same states, fuse and carrier.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/render/register_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/gui/canvas.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_net_work.h"
#include "gui/map/sc_radar.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {
namespace {

using eng::test::NetPeer;

// Each peer has its own objects: the tests change state through a_ and read the result through b_,
// so a pointer from one side never equals its counterpart on the other.
class ModesOnlineTest : public YardPairTest {
 protected:
  void StartBoth(Mod mod) {
    ASSERT_NO_FATAL_FAILURE(StartPair(mod, 8000, false));
    ASSERT_EQ(a_->type_mod, mod);
    ASSERT_EQ(b_->type_mod, mod);
  }
  // A flag belongs to a side of the map, not to a team number, so the team's team_set index is
  // looked up first and picks the entry that holds the flag.
  sc_flag* FlagOf(sc_net_work& net, int team) {
    const int set = net.game.team[static_cast<size_t>(team)].team_set;
    return net.game.team_set[static_cast<size_t>(set)].flag.Get();
  }
};

TEST_F(ModesOnlineTest, BothPeersSeeTheBombPlantedAndItsFuseBurn) {
  StartBoth(Mod::Bomb);
  sc_bomb* master = a_->game.bomb.Get();
  sc_bomb* copy = b_->game.bomb.Get();
  ASSERT_NE(master, nullptr);
  ASSERT_NE(copy, nullptr);
  // Planting starts only once the copy has reported the drop and the same team, so the later
  // Planted state is a change seen by the other peer.
  ASSERT_TRUE(session_.StepUntil([&] {
    return copy->condition == sc_bomb::EnumCondition::Dropped && copy->team == master->team;
  }));
  ann_->runtime();
  master->timer_max = 60;
  master->transform().set_position(a_->game.bomb_point.front()->transform().position());
  master->BombPlanted();
  // With a fuse of 60, a copy still showing the full 60 does not pass; 59.8 does, which proves
  // that the burning reaches the other peer.
  ASSERT_TRUE(session_.StepUntil([&] {
    return copy->condition == sc_bomb::EnumCondition::Planted && copy->timer > 0 &&
           copy->timer < 59.9f;
  }));
  EXPECT_NEAR(copy->timer, master->timer, 0.5f);
  EXPECT_LT((copy->transform().position() - master->transform().position()).Magnitude(), 0.5f);
  EXPECT_TRUE(copy->icons->active_self());
  EXPECT_TRUE(copy->bar_timer->object().active_self());
  // The other peer's radar shows the bomb too.
  ASSERT_NE(copy->script_radar_icon.Get(), nullptr);
  // The icon must follow the copy's own object, not the one on the master's peer.
  EXPECT_EQ(copy->script_radar_icon->target.Get(), &copy->object());
  EXPECT_TRUE(copy->script_radar_icon->object().active_self());

  // The explosion's remote call comes from the master client only.
  bob_->runtime();
  // The capture has to exist before the call is sent, or the refusal could be logged unseen.
  eng::LogCapture log;
  copy->GetComponent<eng::network_view>()->RPC("ExplodeRpc", eng::RpcTarget::kAll,
                                               eng::Vector3::Zero());
  EXPECT_TRUE(session_.StepUntil([&] { return log.Contains("ExplodeRpc on sc_bomb: actor"); }))
      << log.text();
}

TEST_F(ModesOnlineTest, BothPeersSeeTheFlagTakenByItsCarrierAndCaptured) {
  StartBoth(Mod::CaptureFlag);
  sc_man* ann = a_->script_man.Get();
  // Teams are 0 and 1, so for team 1 this gives 0.
  const int enemy = 1 - ann->team;
  sc_flag* master = FlagOf(*a_, enemy);
  sc_flag* copy = FlagOf(*b_, enemy);
  ASSERT_TRUE(session_.StepUntil([&] { return copy->condition == sc_flag::EnumCondition::Base; }));
  // The other peer's radar shows the flag and its base in the flag team's colour.
  ASSERT_TRUE(session_.StepUntil([&] { return copy->radar_icon && copy->radar_icon_base; }));
  const eng::Color* colour = b_->TeamColor(enemy);
  ASSERT_NE(colour, nullptr);
  for (const sc_radar_icon* icon : {copy->radar_icon.Get(), copy->radar_icon_base.Get()}) {
    ASSERT_FALSE(icon->image.empty());
    EXPECT_EQ(icon->image.front()->color, *colour);
  }

  ann_->runtime();
  // Standing on the enemy base is enough: the flag is taken by the stepped game, with no direct
  // call.
  ann->transform().set_position(master->base_point->transform().position());
  ASSERT_TRUE(session_.StepUntil([&] { return copy->condition == sc_flag::EnumCondition::Taken; }));
  EXPECT_FALSE(copy->mesh->active_self());
  // The carrier is compared on the master's side because ann is an object of that peer.
  EXPECT_EQ(master->owner.Get(), ann);

  const int team = ann->team;
  // Read before the move to the own base, so that a score of 0 must become exactly 1.
  const int before = b_->game.team[static_cast<size_t>(team)].score;
  ann_->runtime();
  ann->transform().set_position(FlagOf(*a_, team)->base_point->transform().position());
  ASSERT_TRUE(session_.StepUntil([&] {
    return b_->game.team[static_cast<size_t>(team)].score == before + 1 &&
           copy->condition == sc_flag::EnumCondition::Base;
  }));
  // The state alone does not prove that the flag was moved back, so its position is checked too.
  EXPECT_LT((copy->transform().position() - copy->base_point->transform().position()).Magnitude(),
            0.5f);
}

}  // namespace
}  // namespace game_test
