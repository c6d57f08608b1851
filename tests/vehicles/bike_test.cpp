/*
 * Drives a sport bike in a simulated scene and checks riding, nitro, manual gears, falls, rider
 * damage and the wreck. Start loads the scene, caches the bike, its controller and its body, and
 * must run before Ride or Speed, which use those pointers. Tests then write inputs such as
 * throttle and steer on the vehicle, step frames, and read the results from the controller or the
 * body. Fifty frames are one second, so frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/fakes/fake_world.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/sc_vehicle.h"

namespace {

class BikeTest : public VehicleTest {
 protected:
  // extra holds one or more complete JSON objects without a leading comma, since the comma is
  // added here. The function returns void because ASSERT_ macros need that.
  void Start(const std::string& extra = "", float y = 0.5f) {
    Load(R"({"template": "vehicles/BikeSport", "position": [0, )" + std::to_string(y) +
         ", 0]}" + (extra.empty() ? "" : "," + extra));
    bike_ = Find("BikeSport");
    ASSERT_NE(bike_, nullptr);
    control_ = bike_->GetComponent<BikeControl>();
    ASSERT_NE(control_, nullptr);
    rt_.Step(1);
    // The body is fetched only after a frame has run, so body_ is unset before this point.
    body_ = bike_->rigid_body.Get();
    ASSERT_NE(body_, nullptr);
  }
  // The player's own bike: never in the reduced mode.
  void Ride() {
    game_->local_player_vehicle = bike_;
    bike_->EngineStart();
    rt_.Step(30);
  }
  // Scaled by kSpeedScale, so the limits in these tests are not in m/s.
  float Speed() const { return body_->velocity().Magnitude() * BikeControl::kSpeedScale; }

  sc_vehicle* bike_ = nullptr;
  BikeControl* control_ = nullptr;
  eng::Rigidbody* body_ = nullptr;
};

TEST_F(BikeTest, RidesUprightLeansIntoTurnsAndStandsTilted) {
  Start();
  ASSERT_EQ(control_->wheels.size(), 2u);
  rt_.Step(60);
  // Parked: the body model rests on its stand.
  EXPECT_NEAR(BikeControl::LerpAngle(0, control_->bikeSetting.MainBody->local_euler_angles().z,
                                     1),
              control_->idle_angle, 1);
  Ride();
  bike_->throttle = 1;
  rt_.Step(400);
  EXPECT_GT(Speed(), 60);
  EXPECT_GE(bike_->gear, 2);
  // up().y is the cosine of the tilt, so 0.95 allows about 18 degrees. The body object itself must
  // stay upright, because the visible lean is kept apart in MotorRotation.
  EXPECT_GT(bike_->transform().up().y, 0.95f);
  bike_->steer = 1;
  bike_->throttle = 0.5f;
  const float yaw = bike_->transform().euler_angles().y;
  rt_.Step(60);
  EXPECT_LT(control_->MotorRotation, -5);  // steering right leans the body right
  EXPECT_GT(bike_->transform().up().y, 0.95f);
  EXPECT_GT(std::abs(BikeControl::LerpAngle(yaw, bike_->transform().euler_angles().y, 1)), 20);
  bike_->steer = 0;
  bike_->throttle = 0;
  bike_->Brake(1);
  rt_.Step(300);
  EXPECT_LT(Speed(), 2);
}

TEST_F(BikeTest, AirborneItIsPulledDownWithALowCentre) {
  Start("", 6);
  const eng::Vector3 before = body_->velocity();
  rt_.Step(5);
  EXPECT_NEAR(body_->center_of_mass().y, 0.2f, 1e-4f);
  // Gravity alone would give -0.49 m/s in 5 frames.
  EXPECT_LT(body_->velocity().y - before.y, -1.0f);
}

TEST_F(BikeTest, NitroDrainsTenASecondLiftsTheFrontAndLocksWhenDry) {
  Start();
  Ride();
  bike_->throttle = 1;
  rt_.Step(400);
  ASSERT_GT(Speed(), 50);
  ASSERT_GE(bike_->gear, 2);
  bike_->nitro = 30;
  // One frame with 30 nitro, above the threshold of 20, arms shifmotor before the boost is
  // requested.
  rt_.Step(1);
  ASSERT_TRUE(control_->shifmotor);
  bike_->shift = true;
  rt_.Step(50);
  EXPECT_NEAR(bike_->nitro, 20, 0.5f);
  EXPECT_GT(control_->Wheelie, 0);
  eng::Vector3 axle = control_->wheels[0].axle->local_position();
  EXPECT_NEAR(axle.y, control_->wheels[0].startPos.y - 0.15f, 1e-4f);  // front hangs free
  // About 20 units are left and burn off in roughly 100 frames, so 150 surely empties the tank and
  // drops the latch.
  rt_.Step(150);
  EXPECT_EQ(bike_->nitro, 0);
  EXPECT_FALSE(control_->shifmotor);
  bike_->nitro = 15;
  rt_.Step(5);
  EXPECT_FALSE(control_->shifmotor);  // needs more than 20 to unlock
  EXPECT_EQ(bike_->nitro, 15);
}

// Gear 0 stands for both neutral and reverse, and NeutralGear tells them apart. From first gear,
// one ShiftDown gives 0 with the flag set, and the next keeps 0 and clears the flag.
TEST_F(BikeTest, ManualGearboxGoesDownToNeutralThenReverse) {
  Start();
  control_->bikeSetting.automaticGear = false;
  control_->currentGear = 1;
  control_->NeutralGear = false;
  control_->ShiftDown();
  EXPECT_EQ(control_->currentGear, 0);
  EXPECT_TRUE(control_->NeutralGear);
  rt_.Step(10);
  control_->ShiftDown();
  EXPECT_EQ(control_->currentGear, 0);
  EXPECT_FALSE(control_->NeutralGear);
}

// A body of 300 kg flung at the bike's side.
const char* kProjectile = R"({"name": "Ram", "position": [-4, 0.8, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.6]}},
    {"type": "Rigidbody", "fields": {"mass": 300, "use_gravity": false}}]})";

TEST_F(BikeTest, AnEmptyBikeKnockedHardFallsOver) {
  struct Case {
    float speed;
    bool falls;
  } cases[] = {{15, true}, {6, false}};
  for (const Case& c : cases) {
    Start(kProjectile);
    rt_.Step(30);
    rt_->Find("Ram")->GetComponent<eng::Rigidbody>()->set_velocity({c.speed, 0, 0});
    rt_.Step(30);
    EXPECT_EQ(bike_->crash, c.falls) << c.speed << " m/s";
    if (c.falls) EXPECT_EQ(body_->constraints(), eng::kRigidbodyConstraintsNone);
  }
}

TEST_F(BikeTest, AHardHitHurtsTheRidersButACharacterHurtsNobody) {
  Start(R"({"name": "Rider", "components": [{"type": "FakeCharacter"}]},
      {"name": "Wall", "position": [0, 1, 4], "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 2, 1]}}]},
      {"name": "Walker", "position": [0, 1, -4], "components": [{"type": "FakeCharacter"},
        {"type": "BoxCollider", "fields": {"size": [20, 2, 1]}},
        {"type": "Rigidbody", "fields": {"is_kinematic": true}}]})");
  auto* rider = rt_->Find("Rider")->GetComponent<FakeCharacter>();
  bike_->place[0].man = rider;
  bike_->place[0].man_id = 1;
  rt_.Step(20);
  // The wall's near face is at z 3.5, so the bike hits it well within the 30 frames. Exactly one
  // damage entry is expected, even if contact lasts for several frames.
  body_->set_velocity({0, 0, 30});
  rt_.Step(30);
  ASSERT_EQ(rider->damage_taken.size(), 1u);
  EXPECT_GT(rider->damage_taken[0], 25);  // the impact speed, under the 30 m/s launch
  EXPECT_LE(rider->damage_taken[0], 30);

  body_->set_position({0, 0.5f, 0});
  body_->set_rotation(eng::Quaternion::Identity());
  rt_.Step(10);
  // Now the bike runs backward into Walker, whose collider is the same size as the wall's but
  // shares its object with a character. The damage list must not grow.
  body_->set_velocity({0, 0, -30});
  rt_.Step(30);
  EXPECT_EQ(rider->damage_taken.size(), 1u);
}

TEST_F(BikeTest, TheWreckFreesTheBikeAndEndsTheController) {
  Start();
  bike_->Damage(bike_->health_max);
  rt_.Step(2);
  EXPECT_TRUE(bike_->death);
  // The controller is looked up again because control_ still holds the old pointer, which must not
  // be used once the component is gone.
  EXPECT_EQ(bike_->GetComponent<BikeControl>(), nullptr);
  EXPECT_EQ(body_->constraints(), eng::kRigidbodyConstraintsNone);
}

}  // namespace
