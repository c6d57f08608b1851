// Two peers in one room: a helicopter flown and a motorbike ridden by their owner, seen on the
// other peer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/controllers/sc_helicopter.h"
#include "vehicles/sc_vehicle.h"

namespace {

class RemoteHelicopterTest : public VehicleNetTest {
 protected:
  RemoteHelicopterTest() : VehicleNetTest(2, "vehicles/HeliCivil") {}
};

TEST_F(RemoteHelicopterTest, TheOtherPeerSeesItClimbTurnAndItsRotorsSpin) {
  ASSERT_EQ(owner_->type, sc_vehicle::EnumVehicleType::helicopter);
  owner_->EngineStart();
  owner_->audio_source->pitch = 0.95f;  // past the spin-up
  owner_->height = 30;
  session_.Step(400);
  owner_->throttle = 0.6f;
  owner_->steer = 0.5f;
  session_.Step(200);
  // The owner flies on while its records arrive: wait for the copy, not a clock.
  const auto turned = [&] {
    return eng::Quaternion::Angle(copy_->transform().rotation(), owner_->transform().rotation());
  };
  EXPECT_TRUE(session_.StepUntil([&] {
    return copy_->transform().position().y > 15 && Apart() < 3 && turned() < 5 &&
           copy_->net_rotor_rotate > 1000;
  })) << "seen at " << copy_->transform().position().y << " m up, " << Apart() << " m apart, "
      << turned() << " degrees off, rotor " << copy_->net_rotor_rotate;
  // The copy only spins its rotors: it has no engine of its own running.
  const sc_helicopter* copy_flight = copy_->GetComponent<sc_helicopter>();
  EXPECT_EQ(copy_flight->rotor_rotate, 0);
  EXPECT_NE(copy_flight->rotor1->local_euler_angles().z, 0);
}

class RemoteBikeTest : public VehicleNetTest {
 protected:
  RemoteBikeTest() : VehicleNetTest(2, "vehicles/BikeSport") {}
};

TEST_F(RemoteBikeTest, TheOtherPeerSeesItRideAndLean) {
  ASSERT_EQ(owner_->type, sc_vehicle::EnumVehicleType::motorbike);
  owner_->EngineStart();
  owner_->throttle = 1;
  session_.Step(300);
  owner_->steer = 1;
  owner_->throttle = 0.5f;
  session_.Step(40);
  const eng::Transform& lean = *copy_->GetComponent<BikeControl>()->bikeSetting.MainBody;
  auto leans = [&] { return std::abs(BikeControl::LerpAngle(0, lean.local_euler_angles().z, 1)); };
  // The bike rides on in its turn while the copy catches up: wait for the copy, not a clock.
  EXPECT_TRUE(session_.StepUntil([&] { return Apart() < 3 && leans() > 3; }, 20000))
      << "apart " << Apart() << " m, leaning " << leans() << " degrees";
  EXPECT_GT(owner_->transform().position().Magnitude(), 20);
  EXPECT_GT(copy_->transform().up().y, 0.95f);
}

}  // namespace
