// Two peers in one room: the copy of a car follows its owner's pose and takes its seat claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_network.h"

namespace {

using VehicleReplicationTest = VehicleNetTest;

TEST_F(VehicleReplicationTest, TheCopyFollowsTheOwnersCarAndSeats) {
  ASSERT_TRUE(owner_ && copy_);
  ASSERT_TRUE(owner_->IsOwner());
  ASSERT_FALSE(copy_->IsOwner());
  ASSERT_NE(copy_->GetComponent<sc_vehicle_network>(), nullptr);
  ASSERT_GE(owner_->place.size(), 2u);
  Ann().runtime();
  owner_->health = 640;
  DriveTo(12);
  EXPECT_LT(Apart(), 0.5f);
  EXPECT_EQ(copy_->health, 640);
  // A claim lasts on the owner while its seat is held; the seat clean-up drops an empty one.
  ASSERT_TRUE(session_.StepUntil([&] {
    Ann().runtime();
    owner_->place[1].man_id = 42;
    return copy_->place[1].man_id == 42;
  }));
  EXPECT_EQ(copy_->place[0].man_id, 0);
}

TEST_F(VehicleReplicationTest, AFarCopySnapsToTheReceivedPosition) {
  Ann().runtime();
  owner_->transform().set_position({30, 0.6f, 0});
  EXPECT_TRUE(session_.StepUntil([&] { return Apart() < 1; })) << Apart() << " m apart";
}

TEST_F(VehicleReplicationTest, ARecordWithANonFiniteValueChangesNothing) {
  DriveTo(2);
  eng::LogCapture log;
  Ann().runtime();
  owner_->health = 5;
  owner_->net_engine_pitch = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(session_.StepUntil([&] { return log.Contains("dropped a record"); }))
      << log.text();
  EXPECT_NE(copy_->health, 5);
  EXPECT_FALSE(std::isnan(copy_->net_engine_pitch));
}

// The owner's controller drives the car down a straight for four seconds, then brakes: the copy
// keeps within the chase distance of it all the way and settles on where it stops.
TEST_F(VehicleReplicationTest, TheCopyTracksACarDrivenByItsController) {
  Ann().runtime();
  const eng::Vector3 from = owner_->transform().position();
  owner_->EngineStart();
  int frame = 0;
  float widest = 0;
  ASSERT_TRUE(session_.StepUntil([&] {
    Ann().runtime();
    owner_->throttle = 1;
    if (frame > 50) widest = std::max(widest, Apart());
    return ++frame >= 200;
  }, 20000));
  Ann().runtime();
  EXPECT_GT((owner_->transform().position() - from).Magnitude(), 10);
  EXPECT_LT(widest, 2 * sc_vehicle_network::kChaseDistance) << "the copy fell behind";
  owner_->throttle = 0;
  owner_->Brake(1);
  EXPECT_TRUE(session_.StepUntil([&] {
    return owner_->rigid_body->velocity().Magnitude() < 0.1f && Apart() < 0.2f;
  })) << "the copy stays " << Apart() << " m off";
}

// The car goes from peer to peer, as drivers of both take it in turn: each new owner drives it
// off farther than a copy snaps and stops. On both peers it stays on the ground, and the peer
// that gives it up does not put it back where it last saw it as a copy.
TEST_F(VehicleReplicationTest, ACarHandedOverAndBackStaysOnTheGroundAndWithItsDriver) {
  float lowest = 100;
  float widest = 0;
  const auto watch = [&] {
    for (const sc_vehicle* car : cars_) lowest = std::min(lowest, car->transform().position().y);
    widest = std::max(widest, Apart());
  };
  for (int turn = 0; turn < 6; ++turn) {
    eng::test::NetPeer& from = Peer(turn % 2);
    eng::test::NetPeer& to = Peer(1 - turn % 2);
    sc_vehicle* held = cars_[turn % 2];
    sc_vehicle* taken = cars_[1 - turn % 2];
    from.runtime();
    ASSERT_TRUE(held->network_view->TransferOwnership(to.actor())) << "turn " << turn;
    ASSERT_TRUE(session_.StepUntil([&] {
      watch();
      return taken->IsOwner() && !held->IsOwner();
    })) << "turn " << turn;
    to.runtime();
    taken->EngineStart();
    taken->brake = false;
    const eng::Vector3 start = taken->transform().position();
    ASSERT_TRUE(session_.StepUntil([&] {
      watch();
      taken->throttle = 1;
      return (taken->transform().position() - start).Magnitude() >
             1.5f * sc_vehicle_network::kSnapDistance;
    })) << "turn " << turn;
    taken->throttle = 0;
    taken->Brake(1);
    ASSERT_TRUE(session_.StepUntil([&] {
      watch();
      return taken->rigid_body->velocity().Magnitude() < 0.1f && Apart() < 0.2f;
    })) << "turn " << turn << ": " << Apart() << " m apart";
  }
  EXPECT_GT(lowest, 0);
  EXPECT_LT(widest, sc_vehicle_network::kSnapDistance / 2);
}

}  // namespace
