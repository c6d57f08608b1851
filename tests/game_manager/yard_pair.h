#pragma once
// Two peers on the generated Yard over the in-process room server: Ann creates the room (of a
// mode, when one is given) and is its master client, Bob joins, then both load the map and play
// from the loadout.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game/yard_peer.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {

class YardPairTest : public ::testing::Test {
 protected:
  using Mod = sc_net_work::EnumMod;

  YardPairTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
  }

  // Ann's room (of `mod`, or of the saved settings' mode), both peers in play within `wait_ms`.
  void StartPair(std::optional<Mod> mod, int wait_ms, bool physics) {
    ann_ = &JoinYardPeer(session_, "Ann", physics);
    ann_->runtime();
    if (mod) ann_->client().SetRoomProperties({{"m", static_cast<int>(*mod)}, {"t", 2}});
    bob_ = &JoinYardPeer(session_, "Bob", physics);
    a_ = &LoadYard(*ann_);
    b_ = &LoadYard(*bob_);
    ASSERT_TRUE(session_.StepUntil(
        [&] {
          EnterPlay(ann_->runtime());
          EnterPlay(bob_->runtime());
          return a_->script_man && b_->script_man && a_->my_player_info && b_->my_player_info;
        },
        wait_ms));
  }

  eng::test::NetSession session_;
  eng::test::NetPeer* ann_ = nullptr;
  eng::test::NetPeer* bob_ = nullptr;
  sc_net_work* a_ = nullptr;
  sc_net_work* b_ = nullptr;
};

}  // namespace game_test
