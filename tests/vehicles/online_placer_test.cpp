// Parked-car placers of a scene that every peer of a room loads: the master client creates one
// networked car per placer and the other peers only receive those cars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "nlohmann/json.hpp"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace {

using eng::test::NetPeer;

// The scene text spells this key out again as the placers' vehicle_ob, so the two strings have to
// stay equal.
constexpr char kCar[] = "parked/Car";
// The network_view gives each car the view id and the ownership that the checks below read.
constexpr char kCarJson[] = R"({"name": "Car", "components": [
  {"type": "network_view"}, {"type": "sc_vehicle", "fields": {"size": [2, 1.5, 4.5]}}]})";
// Both the scene builder and the expected counts use this number, so changing it keeps them in
// step.
constexpr int kPlacers = 3;

// Builds the scene text: placers "Parked Car 1" to "Parked Car 3" at x = 0, 10 and 20. With
// with_game the game object comes first and brings its own trailing comma, so the loop adds commas
// only between placers.
std::string Scene(bool with_game = false) {
  std::string objects = with_game ? R"({"template": "fakes/Game"},)" : "";
  for (int i = 0; i < kPlacers; ++i) {
    if (i) objects += ",";
    objects += R"({"template": "vehicles/VehiclePlacer", "name": "Parked Car )" +
               std::to_string(i + 1) + R"(", "position": [)" + std::to_string(10 * i) +
               R"(, 0, 0], "components": [{"type": "sc_vehicle_collider", "fields": {
                 "vehicle_ob": "parked/Car", "dont_destroy": true, "brake": true}}]})";
  }
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

template <class T>
std::vector<T*> All(eng::Runtime& runtime) {
  std::vector<T*> out;
  runtime.FindObjectsOfType<T>(out);
  return out;
}
std::vector<sc_vehicle*> Cars(NetPeer& peer) {
  return All<sc_vehicle>(peer.runtime());
}
std::vector<sc_vehicle_collider*> Placers(NetPeer& peer) {
  return All<sc_vehicle_collider>(peer.runtime());
}

// Gives 0 for a car without a view, the same value the tests take to mean "not networked".
int ViewId(const sc_vehicle& car) {
  const eng::network_view* view = car.GetComponent<eng::network_view>();
  return view ? view->view_id() : 0;
}

class OnlinePlacerTest : public ::testing::Test {
 protected:
  OnlinePlacerTest() {
    layers_test::RegisterVehicles();
    session_.AddTemplate(kCar, kCarJson);
  }

  // Both peers are in the room before either loads the scene, as in the game.
  void JoinBoth() {
    // Ann is added first, and the tests rely on her being the master client.
    ann_ = &session_.AddPeer("ann");
    bob_ = &session_.AddPeer("bob");
    for (NetPeer* peer : {ann_, bob_}) {
      peer->runtime();
      ASSERT_TRUE(peer->rt().LoadScene(Scene()));
    }
  }

  // Every peer shows exactly one car per placer, each car networked and owned by `owner`.
  void ExpectOneCarPerPlacer(NetPeer& owner) {
    for (NetPeer* peer : {ann_, bob_}) {
      // A peer that has left is null here, so the same check serves after the master is gone.
      if (!peer) continue;
      const std::vector<sc_vehicle*> cars = Cars(*peer);
      EXPECT_EQ(cars.size(), static_cast<size_t>(kPlacers)) << peer->nickname();
      // The set drops repeated ids, so its size equals the car count only if no two cars share
      // one: ids 5, 5, 6 would leave 2 against 3 cars.
      std::set<int> ids;
      for (sc_vehicle* car : cars) {
        const int id = ViewId(*car);
        EXPECT_NE(id, 0) << peer->nickname();
        ids.insert(id);
        // Checks both directions: the view is mine on the owner's peer and not mine on the other.
        EXPECT_EQ(peer == &owner, car->GetComponent<eng::network_view>()->is_mine())
            << peer->nickname();
      }
      EXPECT_EQ(ids.size(), cars.size()) << peer->nickname();
    }
  }

  // Wants the exact count on every peer still present; one car too many fails it just as one
  // missing does.
  bool BothShow(size_t count) {
    for (NetPeer* peer : {ann_, bob_}) {
      if (peer && Cars(*peer).size() != count) return false;
    }
    return true;
  }

  // The session hands out the peers and the two pointers only refer to them, so a pointer must be
  // cleared when its peer is removed.
  eng::test::NetSession session_;
  NetPeer* ann_ = nullptr;
  NetPeer* bob_ = nullptr;
};

TEST_F(OnlinePlacerTest, TheMasterClientCreatesOneNetworkedCarPerPlacer) {
  // Capturing starts before the peers join, so messages from joining and loading are covered too.
  eng::LogCapture log;
  JoinBoth();
  ASSERT_TRUE(ann_->net().is_master_client());
  ASSERT_FALSE(bob_->net().is_master_client());
  ASSERT_TRUE(session_.StepUntil([&] { return BothShow(kPlacers); }));
  session_.Step(30);  // more checks: nobody creates a second car
  ExpectOneCarPerPlacer(*ann_);
  // Only the peer that created the cars has them linked to its placers. The brake flag set on the
  // placer in the scene has to arrive on the car.
  for (sc_vehicle_collider* placer : Placers(*ann_)) {
    ASSERT_TRUE(placer->vehicle) << placer->object().name();
    EXPECT_TRUE(placer->vehicle->brake) << placer->object().name();
  }
  // Bob sees the same three cars, yet his placers stay without a vehicle because he made none of
  // them.
  for (sc_vehicle_collider* placer : Placers(*bob_)) {
    EXPECT_FALSE(placer->vehicle) << placer->object().name();
  }
  EXPECT_FALSE(log.Contains("has no valid id")) << log.text();
  EXPECT_FALSE(log.Contains("sc_vehicle_collider")) << log.text();
}

TEST_F(OnlinePlacerTest, TheNextMasterRefillsThePlacesWhenTheMasterLeaves) {
  JoinBoth();
  ASSERT_TRUE(session_.StepUntil([&] { return BothShow(kPlacers); }));
  session_.RemovePeer(*ann_);
  // Cleared at once, since the helpers called below would otherwise use the removed peer.
  ann_ = nullptr;
  ASSERT_TRUE(session_.StepUntil([&] { return bob_->net().is_master_client(); }));
  // The count alone does not tell whose cars these are, so the wait also asks for a valid id and
  // Bob's ownership. BothShow comes first in the chain, which keeps front() off an empty list.
  ASSERT_TRUE(session_.StepUntil([&] {
    return BothShow(kPlacers) && ViewId(*Cars(*bob_).front()) != 0 &&
           Cars(*bob_).front()->GetComponent<eng::network_view>()->is_mine();
  }));
  session_.Step(30);
  ExpectOneCarPerPlacer(*bob_);
}

// An online game's scene starts before its room is entered, the host's and a joiner's alike:
// the placers wait for the room, so that the cars they make are the room's.
TEST_F(OnlinePlacerTest, PlacersOfAnOnlineGameWaitForTheRoom) {
  // Handed to AddPeer as each peer's scene setup. It returns void because the ASSERT macros need
  // that.
  const auto online_scene = [](NetPeer& peer) {
    ASSERT_TRUE(AddFakeGameTemplate(peer.runtime()));
    ASSERT_TRUE(peer.rt().LoadScene(Scene(true)));
    peer.scene().FindObjectOfType<FakeWorld>()->multiplayer = true;
    peer.rt().Step(20);  // several checks outside the room
    EXPECT_TRUE(Cars(peer).empty()) << peer.nickname();
  };
  ann_ = &session_.AddPeer("ann", {}, "test", online_scene);
  bob_ = &session_.AddPeer("bob", {}, "test", online_scene);
  ASSERT_TRUE(session_.StepUntil([&] { return BothShow(kPlacers); }, 20000));
  session_.Step(30);
  ExpectOneCarPerPlacer(*ann_);
}

// With no session or room the placers create their cars themselves, within the same 20 steps that
// leave the online scene empty above.
TEST(OfflinePlacerTest, CreatesItsCarLocally) {
  layers_test::RegisterVehicles();
  eng::test::TestRuntime rt;
  rt->resources().AddTemplate(kCar, nlohmann::json::parse(kCarJson));
  ASSERT_TRUE(rt.LoadScene(Scene()));
  rt.Step(20);
  EXPECT_EQ(All<sc_vehicle>(rt.runtime()).size(), static_cast<size_t>(kPlacers));
  for (sc_vehicle_collider* placer : All<sc_vehicle_collider>(rt.runtime())) {
    EXPECT_TRUE(placer->vehicle) << placer->object().name();
  }
}

}  // namespace
