// Two peers in one room with the buggy on the plain car and its own replication: the copy is
// driven by the owner's pedal, glides after the owner's pose and jumps when far off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/car_input.h"
#include "vehicles/network_car.h"
#include "vehicles/sc_vehicle.h"

namespace {

// The buggy, its view observing its own record.
class NetworkCarTest : public VehicleNetTest {
 protected:
  NetworkCarTest() : VehicleNetTest(2, "vehicles/Buggy", "NetworkCar") {}
  static CarInput* Input(sc_vehicle* v) { return v->GetComponent<CarInput>(); }
  static NetworkCar* Net(sc_vehicle* v) { return v->GetComponent<NetworkCar>(); }
};

TEST_F(NetworkCarTest, TheCopyFollowsTheOwnersPedalAndPoseNotItsOwnInputs) {
  ASSERT_TRUE(owner_ && copy_);
  ASSERT_TRUE(Net(owner_)->IsOwner());
  ASSERT_FALSE(Net(copy_)->IsOwner());
  const eng::Vector3 start = owner_->transform().position();
  owner_->throttle = 1;
  copy_->throttle = -1;  // ignored: the copy drives by the owner's pedal
  copy_->steer = 1;
  ASSERT_TRUE(session_.StepUntil(
      [&] { return (owner_->transform().position() - start).Magnitude() > 15; }, 60000));
  ASSERT_TRUE(session_.StepUntil([&] { return Input(copy_)->Accell == 1; }, 60000));
  EXPECT_TRUE(Input(owner_)->controlable);
  EXPECT_FALSE(Input(copy_)->controlable);
  EXPECT_NEAR(Input(copy_)->Steer, 0, 0.05f);
  // The owner stops with the handbrake; the copy comes to rest where it stands.
  owner_->throttle = 0;
  owner_->brake = true;
  ASSERT_TRUE(session_.StepUntil(
      [&] { return owner_->rigid_body->velocity().Magnitude() < 0.2f && Apart() < 1; }, 60000))
      << "copy " << Apart() << " m away";
  EXPECT_TRUE(Input(copy_)->Handbrake);
}

TEST_F(NetworkCarTest, ACopyFarFromTheReceivedPoseJumpsThere) {
  owner_->throttle = 0.5f;
  ASSERT_TRUE(session_.StepUntil([&] { return Net(copy_)->updateTime > 0; }, 60000));
  owner_->throttle = 0;
  copy_->transform().set_position(copy_->transform().position() + eng::Vector3{25, 0, 0});
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        return (copy_->transform().position() - Net(copy_)->correctPlayerPos).Magnitude() < 3;
      },
      60000));
  EXPECT_LT(Apart(), 5);
}

}  // namespace
