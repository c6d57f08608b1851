// Control points, barriers, breakable props and supply crates online on the generated Yard:
// the master client decides, the other peer's damage goes there, and both peers show the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_drop_object.h"
#include "game/sc_controll_point.h"
#include "game/sc_door.h"
#include "game/sc_net_work.h"
#include "game/sc_obj_destroy_network.h"
#include "windows/sc_windows.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"
#include "weapons/sc_weapon_network.h"

namespace game_test {
namespace {

using eng::test::NetPeer;
using PropCondition = sc_obj_destroy_network::EnumObjCondition;

// Replication on a loaded machine or under the sanitizer: wait on the state, generously.
constexpr int kWaitMs = 60000;

class WorldObjectsOnlineTest : public YardPairTest {
 protected:
  // Each peer with its physics, for the crates' ground rays and the barriers' debris.
  void StartBoth(Mod mod) {
    ASSERT_NO_FATAL_FAILURE(StartPair(mod, kWaitMs, true));
    ASSERT_TRUE(a_->IsMasterClient());
  }
  template <class T>
  static T* Named(NetPeer& peer, const std::string& path) {
    eng::Object* ob = peer.runtime().Find(path);
    return ob ? ob->GetComponent<T>() : nullptr;
  }
  bool Wait(const std::function<bool()>& done) { return session_.StepUntil(done, kWaitMs); }
  static int Team(const sc_net_work& net) { return net.script_man->player_info->team; }
  // The peer shows the game's end: the winner the master decided and the winners window.
  static bool ShowsTheEnd(const sc_net_work& net, int team) {
    const auto* windows = dynamic_cast<const sc_windows*>(net.script_windows.Get());
    return net.team_winner == team && windows && windows->window_index == sc_windows::kWinners;
  }
  // Both peers printed the game-over line naming the winning side.
  static int GameOverLines(const eng::LogCapture& log, const sc_net_work& net, int team) {
    const std::string line = "game: the game is over, won by " + net.TeamCountry(team)->country_name;
    const std::string text = log.text();
    int lines = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++lines;
    return lines;
  }
};

TEST_F(WorldObjectsOnlineTest, DamageFromTheOtherPeerBreaksBarriersAndPropsThroughTheMaster) {
  StartBoth(Mod::Standart);
  sc_door* master_door = Named<sc_door>(*ann_, "Barrier 1");
  sc_door* door = Named<sc_door>(*bob_, "Barrier 1");
  ASSERT_NE(master_door, nullptr);
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(Wait([&] { return door->activate && master_door->activate; }));

  bob_->runtime();
  door->Damage(100);
  // Bob's own copy changes only when the master's health comes back.
  EXPECT_EQ(door->health, door->max_health);
  ASSERT_TRUE(Wait([&] { return door->health == door->max_health - 100; }));
  EXPECT_EQ(master_door->health, master_door->max_health - 100);

  bob_->runtime();
  eng::LogCapture log;
  door->Damage(-50);
  door->Damage(1e12f);
  // Both refusals reach the master client, which logs them and keeps the door as it was.
  ASSERT_TRUE(Wait([&] { return log.Contains("ignored a damage of 1e+12"); })) << log.text();
  EXPECT_TRUE(log.Contains("ignored a damage of -50")) << log.text();
  EXPECT_EQ(master_door->health, master_door->max_health - 100);

  bob_->runtime();
  door->Damage(5000);
  ASSERT_TRUE(Wait([&] { return !door->activate; }));
  EXPECT_EQ(master_door->health, 0);
  EXPECT_FALSE(door->normal_transform->active_self());
  EXPECT_TRUE(door->death_transform->active_self());

  sc_obj_destroy_network* master_prop = Named<sc_obj_destroy_network>(*ann_, "Breakables/Prop 1");
  sc_obj_destroy_network* prop = Named<sc_obj_destroy_network>(*bob_, "Breakables/Prop 1");
  ASSERT_NE(master_prop, nullptr);
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(Wait([&] { return prop->condition == PropCondition::idle; }));
  bob_->runtime();
  prop->Damage(1000);
  ASSERT_TRUE(Wait([&] { return prop->condition_old == PropCondition::destroy; }));
  EXPECT_EQ(master_prop->condition, PropCondition::destroy);
  EXPECT_FALSE(prop->idle_ob->active_self());

  // The round restart stands it up on both peers.
  ann_->runtime();
  a_->RestartRound();
  ASSERT_TRUE(Wait([&] { return prop->condition_old == PropCondition::idle; }));
  EXPECT_TRUE(prop->idle_ob->active_self());
}

TEST_F(WorldObjectsOnlineTest, BothPeersSeeAControlPointTakenAndItsFlagChange) {
  StartBoth(Mod::CapturePoint);
  ASSERT_FALSE(a_->controll_point.empty());
  sc_controll_point* master = nullptr;
  size_t index = 0;
  for (size_t i = 0; i < a_->controll_point.size(); ++i) {
    if (a_->controll_point[i]->current_team < 0) {
      master = a_->controll_point[i].Get();
      index = i;
      break;
    }
  }
  ASSERT_NE(master, nullptr);
  sc_controll_point* copy = b_->controll_point[index].Get();
  ASSERT_TRUE(Wait([&] {
    for (size_t i = 0; i < a_->controll_point.size(); ++i) {
      if (b_->controll_point[i]->current_team != a_->controll_point[i]->current_team) return false;
    }
    return true;
  }));
  const std::string white = copy->flag_renderer->material().main_texture;

  ann_->runtime();
  sc_man* ann = a_->script_man.Get();
  const int team = ann->player_info->team;
  master->procent = 1;
  ann->transform().set_position(master->transform().position());
  ASSERT_TRUE(Wait([&] { return copy->current_team == team && copy->old_team == team; }));
  EXPECT_NE(copy->flag_renderer->material().main_texture, white);
  EXPECT_EQ(b_->game.team[static_cast<size_t>(team)].controll_points, 2);
  ASSERT_TRUE(Wait([&] { return copy->procent > 1; }));
}

TEST_F(WorldObjectsOnlineTest, ACrateFromTheSupplyAircraftLandsAsAPickupOnBothPeers) {
  StartBoth(Mod::WeaponRain);
  sc_air* air = a_->game.helicopter.Get();
  ASSERT_NE(air, nullptr);
  ann_->runtime();
  // Over the middle of the map, where the drop zone lies.
  const eng::Vector3 centre = air->drop_target_point->transform().position();
  air->transform().set_position(centre + eng::Vector3(0, 40, 0));
  air->DropObject();
  std::vector<sc_drop_object*> crates;
  ann_->runtime().FindObjectsOfType(crates);
  ASSERT_EQ(crates.size(), 1u);
  sc_drop_object* master = crates.front();
  ASSERT_NE(master->script_weapon.Get(), nullptr);
  const int weapon = master->script_weapon->weapon;
  EXPECT_GT(weapon, 0);
  // A short glide: the landing point lies just below where it left the aircraft.
  master->target_position = master->transform().position() + eng::Vector3(0, -1.5f, 0);

  sc_drop_object* copy = nullptr;
  ASSERT_TRUE(Wait([&] {
    std::vector<sc_drop_object*> found;
    bob_->runtime().FindObjectsOfType(found);
    copy = found.empty() ? nullptr : found.front();
    return copy && master->condition == sc_drop_object::EnumCondition::Dropped &&
           copy->condition == sc_drop_object::EnumCondition::Dropped;
  }));
  ASSERT_TRUE(Wait([&] {
    return (copy->transform().position() - master->transform().position()).Magnitude() < 1.5f;
  }));
  EXPECT_EQ(copy->script_weapon->weapon, weapon);
  EXPECT_EQ(copy->script_weapon->condition, 0);
  // Landed on the ground, far below the aircraft.
  EXPECT_LT(master->transform().position().y, air->transform().position().y - 20);
}

// The other peer's player walks onto the last point the master's side holds: the master sees him
// there, the point changes hands, the side without a point loses, and both peers end the game
// with his side as the winner.
TEST_F(WorldObjectsOnlineTest, TakingTheEnemysLastPointOnTheOtherPeerEndsTheGameOnBoth) {
  ASSERT_NO_FATAL_FAILURE(StartPairOnTwoTeams(Mod::CapturePoint, kWaitMs, true));
  const int ann_team = Team(*a_), bob_team = Team(*b_);
  ASSERT_NE(ann_team, bob_team);
  sc_controll_point* master = nullptr;
  size_t index = 0;
  for (size_t i = 0; i < a_->controll_point.size(); ++i) {
    if (a_->controll_point[i]->current_team == ann_team) {
      master = a_->controll_point[i].Get();
      index = i;
    }
  }
  ASSERT_NE(master, nullptr);
  ASSERT_EQ(a_->game.team[static_cast<size_t>(ann_team)].controll_points, 1);
  const eng::Vector3 point = master->transform().position();

  // Ann leaves her point, out of every point's reach; a nearly drained bar keeps the test short.
  ann_->runtime();
  const eng::Vector3 away = point + eng::Vector3(0, 0, point.z > 0 ? -20.0f : 20.0f);
  for (const auto& other : a_->controll_point) {
    ASSERT_GT((other->transform().position() - away).Magnitude(), other->distance + 5.0f);
  }
  a_->script_man->transform().set_position(away);
  master->procent = 1;
  bob_->runtime();
  b_->script_man->transform().set_position(point);

  eng::LogCapture log;
  // Each sight is kept once seen: the next game starts ten seconds after the end.
  bool master_end = false, end = false, copy_taken = false;
  ASSERT_TRUE(Wait([&] {
    master_end |= ShowsTheEnd(*a_, bob_team);
    end |= ShowsTheEnd(*b_, bob_team);
    copy_taken |= b_->controll_point[index]->current_team == bob_team;
    return master_end && end && copy_taken;
  })) << "master: owner " << master->current_team << ", winner " << a_->team_winner
      << "; other peer: winner " << b_->team_winner << "\n" << log.text();
  EXPECT_EQ(GameOverLines(log, *a_, bob_team), 2) << log.text();
}

// The tenth round win of a side ends a weapon-rain game: the master decides, the other peer shows
// the same winner and the winners window.
TEST_F(WorldObjectsOnlineTest, TheTenthRoundWinEndsAWeaponRainGameOnBothPeers) {
  StartBoth(Mod::WeaponRain);
  const int ann_team = Team(*a_);
  eng::LogCapture log;
  ann_->runtime();
  a_->game.team[static_cast<size_t>(ann_team)].score = sc_net_work::kWinningRounds - 1;
  a_->TeamWin(ann_team);
  bool master_end = false, end = false;
  ASSERT_TRUE(Wait([&] {
    master_end |= ShowsTheEnd(*a_, ann_team);
    end |= ShowsTheEnd(*b_, ann_team);
    return master_end && end;
  })) << "winner on the master " << a_->team_winner << ", on the other peer " << b_->team_winner
      << "\n" << log.text();
  EXPECT_EQ(GameOverLines(log, *a_, ann_team), 2) << log.text();
}

}  // namespace
}  // namespace game_test
