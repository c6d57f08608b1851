// How a vehicle's copy follows the records it has: the chase and settle distances, the snap,
// the prediction of cars but not helicopters, and the older component's buffer.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/net/serialize_stream.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_network.h"
#include "vehicles/sc_vehicle_network2.h"

namespace {

using Type = sc_vehicle::EnumVehicleType;

class VehicleFollowingTest : public VehicleTest {
 protected:
  void SetUp() override {
    Load(R"({"name": "Car", "components": [{"type": "sc_vehicle"},
            {"type": "sc_vehicle_network"}, {"type": "sc_vehicle_network2"}]})");
    game_->multiplayer = true;  // the follower stays
    rt_.Step(50);  // a second of game time, so that a record can be 0.6 s old
    car_ = Find("Car");
    net_ = car_->GetComponent<sc_vehicle_network>();
    ASSERT_NE(net_, nullptr);
  }

  // The copy at the origin, the received record `ahead` m along x, received `ago` s ago.
  void Received(float ahead, const eng::Vector3& velocity, float ago) {
    car_->transform().set_position(eng::Vector3::Zero());
    net_->correctPlayerPos = {ahead, 0, 0};
    car_->net_velocity = velocity;
    net_->updateTime = rt_->time().time() - ago;
  }

  sc_vehicle* car_ = nullptr;
  sc_vehicle_network* net_ = nullptr;
};

TEST_F(VehicleFollowingTest, ChasesBeyondAMetreSettlesBelowATenthAndSnapsBeyondTen) {
  struct Case {
    float ahead;
    bool chasing_before;
    bool chasing_after;
  } cases[] = {
      {0.5f, false, false}, {0.5f, true, true},  // in between: the mode stays
      {1.5f, false, true},  {0.05f, true, false},
  };
  for (const Case& c : cases) {
    Received(c.ahead, eng::Vector3::Zero(), 0);
    net_->serialize_pos = c.chasing_before;
    net_->Follow(0.02f);
    EXPECT_EQ(net_->serialize_pos, c.chasing_after) << c.ahead << " m";
    EXPECT_GT(car_->transform().position().x, 0) << "moves toward it";
  }
  Received(12, eng::Vector3::Zero(), 0);
  net_->Follow(0.02f);
  EXPECT_FLOAT_EQ(car_->transform().position().x, 12);
}

TEST_F(VehicleFollowingTest, ACarCopyIsPredictedAheadAndAHelicopterIsNot) {
  // Received 0.6 s ago at 1 m/s: a car's prediction lies 1.2 m on, beyond the chase distance.
  Received(0, {1, 0, 0}, 0.6f);
  net_->Follow(0.02f);
  EXPECT_TRUE(net_->serialize_pos);
  EXPECT_GT(car_->transform().position().x, 0);
  car_->type = Type::helicopter;
  Received(0, {1, 0, 0}, 0.6f);
  net_->serialize_pos = false;
  net_->Follow(0.02f);
  EXPECT_FALSE(net_->serialize_pos);
  EXPECT_FLOAT_EQ(car_->transform().position().x, 0);
}

// A street of parked cars would fill the room's message budget: a car whose record has not
// changed sends it again only every two seconds, while a change goes out at once.
TEST_F(VehicleFollowingTest, AnUnchangedRecordIsSentAgainOnlyNowAndThen) {
  const auto sends = [&] {
    eng::SerializeStream stream;
    net_->OnSerializeView(stream, eng::MessageInfo{});
    return stream.count() > 0;
  };
  EXPECT_TRUE(sends());
  EXPECT_FALSE(sends()) << "unchanged";
  car_->health = 500;
  EXPECT_TRUE(sends()) << "changed";
  rt_.Step(static_cast<int>(sc_vehicle_network::kRestResendSeconds / 0.02f) + 5);
  EXPECT_TRUE(sends()) << "due again";
  EXPECT_FALSE(sends());
}

TEST_F(VehicleFollowingTest, TheOlderComponentFollowsATenthOfASecondBehind) {
  auto* older = car_->GetComponent<sc_vehicle_network2>();
  const eng::Quaternion none = eng::Quaternion::Identity();
  older->Buffer(1.0, {4, 0, 0}, none);
  older->Follow(1.05);
  EXPECT_FLOAT_EQ(car_->transform().position().x, 4) << "one record: nothing between";
  older->Buffer(1.1, {6, 0, 0}, none);
  older->Follow(1.15);
  EXPECT_NEAR(car_->transform().position().x, 5, 1e-4f) << "half way, 0.1 s behind";
  EXPECT_EQ(older->m_TimestampCount, 2);

  eng::LogCapture log;
  older->Buffer(0.5, {0, 0, 0}, none);
  EXPECT_TRUE(log.Contains("State inconsistent")) << log.text();
}

}  // namespace
