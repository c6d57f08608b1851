#pragma once
// Two peers on the generated Yard over the in-process room server: Ann creates the room (of a
// mode, when one is given) and is its master client, Bob joins, then both load the map and play
// from the loadout.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "gui/gui_inventory_simple.h"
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

  // As StartPair, but Ann plays first and Bob then takes the other team in his loadout's country
  // list, as a player who joins a room later does: loaded at once, both would balance together.
  void StartPairOnTwoTeams(Mod mod, int wait_ms, bool physics) {
    ann_ = &JoinYardPeer(session_, "Ann", physics);
    ann_->runtime();
    ann_->client().SetRoomProperties({{"m", static_cast<int>(mod)}, {"t", 2}});
    bob_ = &JoinYardPeer(session_, "Bob", physics);
    a_ = &LoadYard(*ann_);
    b_ = &LoadYard(*bob_);
    ASSERT_TRUE(session_.StepUntil(
        [&] { return EnterPlay(ann_->runtime()) && a_->script_man && a_->my_player_info; },
        wait_ms));
    const int other = 1 - a_->my_player_info->team;
    ASSERT_TRUE(session_.StepUntil([&] { return PickTeam(*bob_, *b_, other); }, wait_ms));
    ASSERT_TRUE(session_.StepUntil(
        [&] { return EnterPlay(bob_->runtime()) && b_->script_man && b_->my_player_info; },
        wait_ms));
    ASSERT_EQ(b_->my_player_info->team, other);
  }

  // Touches `team` in the open loadout's country list; true once the peer's record has it.
  static bool PickTeam(eng::test::NetPeer& peer, const sc_net_work& net, int team) {
    win_bf_personage* loadout = peer.runtime().FindObjectOfType<win_bf_personage>();
    if (!loadout || !loadout->load_countries || !net.my_player_info) return false;
    if (net.my_player_info->team == team) return true;
    gui_inventory_simple* list = loadout->country_list.Get();
    if (!list) return false;
    list->select_num = team;
    list->selected = true;
    return false;
  }

  eng::test::NetSession session_;
  eng::test::NetPeer* ann_ = nullptr;
  eng::test::NetPeer* bob_ = nullptr;
  sc_net_work* a_ = nullptr;
  sc_net_work* b_ = nullptr;
};

}  // namespace game_test
