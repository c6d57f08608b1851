// Two players on the generated map: each sees the other walk, ride as a passenger in the
// other's car, drop what he carried, die and come back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "characters/sc_man_network.h"
#include "characters/sc_player.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/render/register_types.h"
#include "game/sc_game.h"
#include "game/sc_object_network.h"
#include "tests/game/enter_play.h"
#include "tests/game_manager/manager_fixture.h"
#include "tests/harness_net/net_harness.h"
#include "vehicles/sc_vehicle.h"

namespace game_test {
namespace {

// Returns 0 for a null component and for an object without a network_view. Copy turns 0 into null,
// so a character that does not exist yet just keeps a wait going.
int ViewId(const eng::Component* c) {
  const eng::network_view* view = c ? c->GetComponent<eng::network_view>() : nullptr;
  return view ? view->view_id() : 0;
}

// Holds one session with two peers, each with its own runtime, and keeps every peer's manager. a_
// and ann_ belong together, as do b_ and bob_. A bare runtime() call drops its result and is made
// for its effect, before the code goes on to work with that peer's objects.
class MapReplicationTest : public ::testing::Test {
 protected:
  // Types are registered before any scene loads, and both peers join before either loads the map.
  // gtest does not allow ASSERT in a constructor, so a wait that runs out is recorded here and the
  // test body still runs.
  MapReplicationTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
    ann_ = &Join("Ann");
    bob_ = &Join("Bob");
    a_ = &LoadMap(*ann_);
    b_ = &LoadMap(*bob_);
    EXPECT_TRUE(session_.StepUntil(
        [&] {
          // Runs on every poll, not once, so entering play has to tolerate being repeated until
          // both characters and both remote copies exist.
          game_test::EnterPlay(ann_->runtime());
          game_test::EnterPlay(bob_->runtime());
          return a_->script_man && b_->script_man && Copy<sc_man>(*bob_, AnnId()) &&
                 Copy<sc_man>(*ann_, BobId());
        },
        8000));
  }

  // Settings are written before LoadMap so that the scene starts with them. The constructor keeps
  // Ann's address while Bob is added, so the session must not move its peers.
  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    return peer;
  }
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadSceneFile("Yard"));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }
  // Finds this peer's own object for a view id: Copy<sc_man>(*bob_, AnnId()) is Ann as Bob sees
  // her. Gives null for id 0, an unknown id or an object without a T. Waits look the copy up anew
  // on each poll, since it can appear or vanish between steps.
  template <class T>
  static T* Copy(eng::test::NetPeer& peer, int view_id) {
    peer.runtime();
    eng::network_view* view = view_id != 0 ? peer.View(view_id) : nullptr;
    return view ? view->GetComponent<T>() : nullptr;
  }
  // Read from the manager's current character, so the value changes when she respawns. Save it
  // first if the old character is still to be followed.
  int AnnId() const { return ViewId(a_->script_man.Get()); }
  int BobId() const { return ViewId(b_->script_man.Get()); }
  // Compares positions across runtimes, which works because both peers load the same map.
  static float Apart(const eng::Component& a, const eng::Component& b) {
    return (a.transform().position() - b.transform().position()).Magnitude();
  }

  eng::test::NetSession session_;
  eng::test::NetPeer* ann_ = nullptr;
  eng::test::NetPeer* bob_ = nullptr;
  sc_net_work* a_ = nullptr;
  sc_net_work* b_ = nullptr;
};

TEST_F(MapReplicationTest, EachSeesTheOtherWalk) {
  ann_->runtime();
  sc_man* ann = a_->script_man.Get();
  ann->blocked = false;
  const eng::Vector3 start = ann->transform().position();
  for (int frame = 0; frame < 100; ++frame) {
    ann_->runtime();
    // Each pose is set from the start point rather than added to the last one, so nothing else
    // that moves her during a step can add up. Frame 99 leaves her 4.95 units along x.
    ann->transform().set_position(start + eng::Vector3(0.05f * static_cast<float>(frame), 0, 0));
    ann->transform().set_euler_angles({0, 90, 0});
    session_.Step();
  }
  // The copy may still trail when the loop ends, so the comparison waits for position and heading
  // together.
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_man* seen = Copy<sc_man>(*bob_, AnnId());
    return seen && Apart(*seen, *ann) < 0.1f &&
           std::abs(seen->transform().euler_angles().y - 90) < 1;
  })) << "Bob's copy of Ann did not reach her last pose";
  sc_man* copy = Copy<sc_man>(*bob_, AnnId());
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(Apart(*copy, *ann), 0.1f);
  EXPECT_NEAR(copy->transform().euler_angles().y, 90, 1);
  EXPECT_EQ(copy->health, ann->health);
  EXPECT_NE(copy->GetComponent<sc_man_network>(), nullptr);
}

TEST_F(MapReplicationTest, APassengerRidesInTheOtherPlayersCar) {
  ann_->runtime();
  sc_man* ann = a_->script_man.Get();
  const eng::Vector3 at = ann->transform().position() + eng::Vector3(4, 0.5f, 0);
  sc_vehicle* car = a_->SpawnVehiclePos(0, at, {});
  ASSERT_NE(car, nullptr);
  const int car_id = ViewId(car);
  // Bob's copy of the car has to exist before he can ask it for a seat further down.
  ASSERT_TRUE(session_.StepUntil([&] { return Copy<sc_vehicle>(*bob_, car_id) != nullptr; }));
  ann_->runtime();
  ann->SitVehicle(car, 0);

  // Bob asks for the passenger seat as the player controller does and waits for the grant.
  bob_->runtime();
  sc_man* bob = b_->script_man.Get();
  sc_player* controller = bob_->runtime().FindObjectOfType<sc_player>();
  ASSERT_NE(controller, nullptr);
  sc_vehicle* bobs_car = Copy<sc_vehicle>(*bob_, car_id);
  controller->script_vehicle_temp = bobs_car;
  controller->vehicle_place_temp = 1;
  bobs_car->SetViewID(BobId(), 1);
  // Compares with Bob's own car object. The next wait makes the same check on Ann's side, against
  // her car.
  ASSERT_TRUE(session_.StepUntil([&] { return bob->script_vehicle.Get() == bobs_car; }, 5000));
  EXPECT_EQ(bob->vehicle_place, 1);
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_man* seen = Copy<sc_man>(*ann_, BobId());
    return seen && seen->script_vehicle.Get() == car;
  }));
  EXPECT_EQ(car->place[1].man_id, BobId());

  // Ann drives off: Bob's copy of the car and Bob in it follow.
  for (int frame = 0; frame < 100; ++frame) {
    ann_->runtime();
    // Only the car is moved, by 9.9 units in the end. A rider left behind would be far outside the
    // limit of 3 below, which leaves room for the seat's distance from the car's origin.
    car->transform().set_position(at + eng::Vector3(0, 0, 0.1f * static_cast<float>(frame)));
    session_.Step();
  }
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_vehicle* seen = Copy<sc_vehicle>(*bob_, car_id);
    const sc_man* ann_seen = Copy<sc_man>(*bob_, AnnId());
    return seen && ann_seen && Apart(*seen, *car) < 0.5f && Apart(*bob, *seen) < 3 &&
           Apart(*ann_seen, *seen) < 3;
  })) << "Bob's copy of the car and its riders did not follow it";
  ann_->runtime();
  EXPECT_LT(Apart(*Copy<sc_vehicle>(*bob_, car_id), *car), 0.5f);
  EXPECT_LT(Apart(*bob, *Copy<sc_vehicle>(*bob_, car_id)), 3);
  EXPECT_LT(Apart(*Copy<sc_man>(*bob_, AnnId()), *Copy<sc_vehicle>(*bob_, car_id)), 3);
}

TEST_F(MapReplicationTest, ADroppedObjectLiesOnBothPeers) {
  ann_->runtime();
  sc_man* ann = a_->script_man.Get();
  // The same number must come back as the type of the dropped object on Bob's side.
  ann->take_object = 3;
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_man* seen = Copy<sc_man>(*bob_, AnnId());
    return ann->take_object_script && seen && seen->take_object_script;
  }));
  ann_->runtime();
  ann->DropObject(true);
  ASSERT_TRUE(ann->object_temp);
  const sc_object_network* dropped = ann->object_temp->GetComponent<sc_object_network>();
  const int id = ViewId(dropped);
  // Copy gives null for id 0, so without this check the wait below could only run out.
  ASSERT_NE(id, 0);
  // Both halves matter: the object lies on Bob's side, and his copy of Ann no longer carries one,
  // so it was handed over and not doubled.
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_object_network* seen = Copy<sc_object_network>(*bob_, id);
    const sc_man* carrier = Copy<sc_man>(*bob_, AnnId());
    return seen && seen->type == 3 && carrier && !carrier->take_object_script;
  }));
  EXPECT_LT(Apart(*Copy<sc_object_network>(*bob_, id), *dropped), 0.01f);
}

TEST_F(MapReplicationTest, ADeathIsSeenAsARagdollAndTheRespawnedCharacterArrives) {
  ann_->runtime();
  sc_man* ann = a_->script_man.Get();
  // Kept because AnnId() follows the manager to the new character, while the old one must be seen
  // dead and later gone.
  const int first = AnnId();
  ann->blocked = false;
  ann->Damage(500, {}, {}, 0);
  ASSERT_TRUE(session_.StepUntil([&] {
    const sc_man* seen = Copy<sc_man>(*bob_, first);
    return seen && seen->death;
  }));
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        // The respawn waits in the loadout window until Ann plays again.
        const sc_windows* windows = ann_->runtime().FindObjectOfType<sc_windows>();
        if (windows && windows->window_index == sc_windows::kLoadout) {
          game_test::EnterPlay(ann_->runtime());
        }
        // Is 0 while Ann has no character. The wait ends only when Bob has the new character and
        // has lost the old one.
        const int now = AnnId();
        return now != 0 && now != first && Copy<sc_man>(*bob_, now) &&
               !Copy<sc_man>(*bob_, first);
      },
      20000));
  EXPECT_FALSE(Copy<sc_man>(*bob_, AnnId())->death);
}

}  // namespace
}  // namespace game_test
