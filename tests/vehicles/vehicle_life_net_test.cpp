// Peers in one room: a vehicle's crashes, damage from any peer, its death on every copy, the
// wreck's removal and its revival.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/fakes/fake_world.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Three peers each hold their own instance of one car in cars_. Ann's is owner_, Bob's is copy_,
// and the third peer's is reached as cars_[2].
class VehicleLifeNetTest : public VehicleNetTest {
 protected:
  VehicleLifeNetTest() : VehicleNetTest(3) {}

  bool OnEveryPeer(const std::function<bool(sc_vehicle&)>& holds) {
    for (size_t i = 0; i < cars_.size(); ++i) {
      // The result is dropped, so the call is made for its effect. The tests likewise call
      // runtime() on a peer before working with that peer's car.
      Peer(i).runtime();
      if (!holds(*cars_[i])) return false;
    }
    return true;
  }
  bool Removed(size_t peer) {
    return Peer(peer).scene().FindObjectOfType<sc_vehicle>() == nullptr;
  }
};

TEST_F(VehicleLifeNetTest, ACrashOnTheOwnerShowsOnEveryCopy) {
  Ann().runtime();
  // Crashes cost health only on a car with a health bar, so the owner gets one.
  owner_->script_health = owner_->object().AddComponent<sc_health>();
  // A heavy crate in the owner's way, on the owner's peer only.
  eng::Object* crate = Ann().rt().CreateObject("Crate");
  crate->transform().set_position({0, 0.8f, 8});
  crate->AddComponent<eng::BoxCollider>()->set_size({3, 1.6f, 1});
  crate->AddComponent<eng::Rigidbody>()->set_mass(2000);
  // At the 20 per metre a second seen offline, 18 m/s costs about 360 of 1000: enough to notice,
  // not enough to wreck.
  owner_->rigid_body->set_velocity({0, 0, 18});
  ASSERT_TRUE(session_.StepUntil([&] { Ann().runtime(); return owner_->health < 1000; }));
  const int left = owner_->health;
  EXPECT_GT(left, 0);
  EXPECT_TRUE(session_.StepUntil(
      [&] { return OnEveryPeer([&](sc_vehicle& v) { return v.health == left; }); }));
}

TEST_F(VehicleLifeNetTest, DamageFromAnyPeerIsAppliedByTheOwnerAndItsDeathReachesEveryone) {
  Ann().runtime();
  auto* driver = Ann().rt().CreateObject("Driver")->AddComponent<FakeCharacter>();
  owner_->place[0].man = driver;
  Peer(2).runtime();
  // The third peer does not own the car, yet the loss of 400 must leave 600 on every copy, the
  // owner's included.
  cars_[2]->Damage(400);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return OnEveryPeer([](sc_vehicle& v) { return v.health == 600; }); }));
  EXPECT_FALSE(owner_->death);

  Bob().runtime();
  copy_->Damage(std::numeric_limits<int>::max());
  ASSERT_TRUE(session_.StepUntil(
      [&] { return OnEveryPeer([](sc_vehicle& v) { return v.death; }); }));
  for (size_t i = 0; i < cars_.size(); ++i) {
    EXPECT_FALSE(Peer(i).ObjectsNamed("WreckFire").empty()) << "the fire shows on peer " << i;
  }
  EXPECT_EQ(driver->damage_taken, std::vector<int>{sc_vehicle::kOccupantDeathDamage});
  // A hit on the wreck is not sent on.
  Peer(2).runtime();
  cars_[2]->Damage(100);
  // Waits on the sending peer before checking, so that a hit wrongly passed on would have had its
  // chance to show.
  ASSERT_TRUE(session_.Fence(Peer(2)));
  EXPECT_LE(owner_->health, 0);
  EXPECT_EQ(driver->damage_taken.size(), 1u) << "the occupants die once";

  // The wreck goes 15 s after its death, from every peer.
  Ann().runtime();
  // A living occupant would keep the wreck in place, so the seat is emptied before waiting.
  owner_->place[0].man.Reset();
  ASSERT_TRUE(session_.StepUntil(
      [&] { return Removed(0) && Removed(1) && Removed(2); }, 20000));
}

TEST_F(VehicleLifeNetTest, ARevivedCarIsWholeEverywhereAndBackAtItsStart) {
  Ann().runtime();
  owner_->respawn = true;
  // Copied before the drive, which takes the car well beyond the 1 m tolerance used below, so
  // passing means it really came back.
  const eng::Vector3 start = owner_->start_position;
  DriveTo(20);
  Bob().runtime();
  copy_->Damage(5000);
  ASSERT_TRUE(session_.StepUntil(
      [&] { return OnEveryPeer([](sc_vehicle& v) { return v.death; }); }));
  Ann().runtime();
  // The fatal hit came from Bob, but the revival is called on the owner's car and has to reach the
  // other copies from there.
  owner_->ReSpawn();
  ASSERT_TRUE(session_.StepUntil([&] {
    return OnEveryPeer([&](sc_vehicle& v) {
      return !v.death && v.health == v.health_max &&
             (v.transform().position() - start).Magnitude() < 1;
    });
  }, 5000));
}

}  // namespace
