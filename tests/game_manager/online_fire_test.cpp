// A fire of the fire brigade's call in an online game: the working peer creates it over the
// network, the other peer sees the same fire burn, and that peer's water puts it out on its
// owner, after which it goes out and disappears on both peers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/sc_man.h"
#include "city/sc_factory.h"
#include "city/sc_fire.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "tests/game_manager/yard_pair.h"
#include "tests/harness_net/net_harness.h"

namespace {

using eng::test::NetPeer;

// Limits of the waits: generous for loaded machines and sanitizer builds; the steps are
// deterministic, so a pass never depends on the machine's speed.
constexpr int kJoinMs = 60000;
constexpr int kReplicateMs = 60000;

class OnlineFireTest : public game_test::YardPairTest {
 protected:
  // A fire station on `peer` whose one fire point stands 20 m from its player.
  static sc_factory& Station(NetPeer& peer, sc_net_work& network) {
    eng::Runtime& rt = peer.runtime();
    eng::Object* ob = rt.active_scene().CreateObject("Station");
    eng::Object* point = rt.active_scene().CreateObject("Fire Point", &ob->transform());
    point->transform().set_position(network.script_man->transform().position() +
                                    eng::Vector3(0, 0, 20));
    auto* station = ob->AddComponent<sc_factory>();
    station->script_network = &network;
    station->fire_object.resize(1);
    ClassFactoryFire& set = station->fire_object[0];
    set.objects.push_back({"city/Fire", rt.resources().LoadTemplate("city/Fire")});
    set.point.emplace_back(&point->transform());
    set.delete_timer = 0;
    station->AddRandom();
    return *station;
  }
  // The copy of view `id` on `peer`, or null once it is gone.
  static sc_fire* Copy(NetPeer& peer, int id) {
    eng::network_view* view = peer.View(id);
    return view ? view->GetComponent<sc_fire>() : nullptr;
  }
};

TEST_F(OnlineFireTest, BothPeersSeeTheFireAndTheOtherPeersWaterPutsItOut) {
  ASSERT_NO_FATAL_FAILURE(StartPair(std::nullopt, kJoinMs, true));
  NetPeer& ann = *ann_;
  NetPeer& bob = *bob_;
  sc_net_work& a = *a_;
  ASSERT_TRUE(a.online());

  ann.runtime();
  sc_factory& station = Station(ann, a);
  station.CreateFire();
  sc_fire* fire = station.ob_fire.Get();
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(fire->network_view, nullptr);
  EXPECT_TRUE(fire->network_view->is_mine());
  const int id = fire->network_view->view_id();
  const eng::Vector3 at = fire->transform().position();

  // The other peer's copy stands where the fire is and burns with its streamed power.
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        const sc_fire* copy = Copy(bob, id);
        return copy && copy->fire_power > 90 &&
               (copy->transform().position() - at).Magnitude() < 0.01f;
      },
      kReplicateMs))
      << "copy " << (Copy(bob, id) ? "present" : "missing") << ", power "
      << (Copy(bob, id) ? Copy(bob, id)->fire_power : -1);
  EXPECT_FALSE(Copy(bob, id)->network_view->is_mine());

  // Bob's water from 5 m: each jet goes to the owner, which applies it.
  bob.runtime();
  sc_game* bob_game = sc_game::Find();
  ASSERT_NE(bob_game, nullptr);
  const eng::Vector3 target = at + eng::Vector3(0, 1.2f, 0);
  const eng::Vector3 from = target + eng::Vector3(5, 0, 0);
  // One jet every tenth round, as the cannon sends them, so that the room's rate limit holds.
  int round = 0;
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        bob.runtime();
        sc_fire* copy = Copy(bob, id);
        if (copy && copy->Burning() && round++ % 10 == 0) {
          bob_game->ShotWater(from, target - from, 40, nullptr);
        }
        ann.runtime();
        return !station.ob_fire;
      },
      kReplicateMs))
      << "owner's fire power " << (station.ob_fire ? station.ob_fire->fire_power : 0);
  // The copy goes out and then goes with the owner's object.
  EXPECT_TRUE(session_.StepUntil([&] { return !Copy(bob, id) || !Copy(bob, id)->Burning(); },
                                 kReplicateMs));
  EXPECT_TRUE(session_.StepUntil([&] { return Copy(bob, id) == nullptr; }, kReplicateMs));
}

}  // namespace
