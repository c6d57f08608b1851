/*
 * Checks cars from four sides: driving a sedan, crashing one into another, spawning through a
 * placer, and the health bar's timer. Driving tests start with the engine already running, set
 * inputs on sc_vehicle and read what VehicleControl made of them, either after stepped frames or
 * after a direct Update call. Crash and placer tests load their own scenes. Fifty frames make one
 * second of simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace {

class CarDrivingTest : public VehicleTest {
 protected:
  // A failed ASSERT_ in SetUp keeps the test body from running, so the tests can use car_ and
  // control_ without checking them. The 25 frames after EngineStart give the engine half a second
  // before any input.
  void SetUp() override {
    Load(R"({"template": "vehicles/Sedan", "position": [0, 0.6, 0]})");
    car_ = Find("Sedan");
    ASSERT_NE(car_, nullptr);
    control_ = car_->GetComponent<VehicleControl>();
    ASSERT_NE(control_, nullptr);
    rt_.Step(1);
    car_->EngineStart();
    rt_.Step(25);
  }
  // Plain m/s, so tests that compare with a limit setting multiply by kSpeedScale first.
  float Speed() const { return car_->rigid_body->velocity().Magnitude(); }

  sc_vehicle* car_ = nullptr;
  VehicleControl* control_ = nullptr;
};

TEST_F(CarDrivingTest, AcceleratesThroughGearsTurnsAndBrakes) {
  ASSERT_EQ(control_->wheels.size(), 4u);
  car_->throttle = 1;
  int top_gear = 0;
  // Frames are stepped one by one to catch the highest gear reached, whatever gear is engaged at
  // the end.
  for (int i = 0; i < 600; ++i) {
    rt_.Step(1);
    top_gear = std::max(top_gear, car_->gear);
  }
  EXPECT_GE(top_gear, 3);
  EXPECT_GT(Speed(), 20);
  EXPECT_GT(car_->net_speed, 0);

  car_->steer = 0.5f;
  car_->throttle = 0.6f;
  const float yaw = car_->transform().euler_angles().y;
  rt_.Step(100);
  EXPECT_GT(car_->transform().up().y, 0.9f);  // not flipped
  EXPECT_GT(std::abs(car_->transform().euler_angles().y - yaw), 20);

  car_->steer = 0;
  car_->Brake(1);
  rt_.Step(300);
  EXPECT_LT(Speed(), 0.5f);
}

TEST_F(CarDrivingTest, TopsOutAtItsSpeedLimit) {
  control_->carSetting.LimitForwardSpeed = 60;  // 22 m/s
  car_->throttle = 1;
  rt_.Step(1500);
  EXPECT_NEAR(Speed() * VehicleControl::kSpeedScale, 60, 6);
}

TEST_F(CarDrivingTest, WithoutActiveControlNeverDrives) {
  control_->activeControl = false;
  car_->throttle = 1;
  rt_.Step(100);
  EXPECT_LT(Speed(), 0.3f);
}

TEST_F(CarDrivingTest, ManualGearboxSequence) {
  control_->carSetting.automaticGear = false;
  control_->currentGear = 1;
  control_->NeutralGear = false;
  // Spaces the shifts by 60 frames, or 1.2 s. The sequence is checked only for calls that far
  // apart.
  auto wait = [&] { rt_.Step(60); };
  control_->ShiftDown();
  EXPECT_TRUE(control_->NeutralGear);
  wait();
  control_->ShiftDown();
  EXPECT_EQ(control_->currentGear, 0);
  EXPECT_FALSE(control_->NeutralGear);  // reverse
  wait();
  control_->ShiftUp();
  EXPECT_TRUE(control_->NeutralGear);
  wait();
  control_->ShiftUp();
  EXPECT_EQ(control_->currentGear, 1);
  EXPECT_FALSE(control_->NeutralGear);
}

TEST_F(CarDrivingTest, RpmAboveLimitDropsTo5200) {
  control_->motorRPM = 6000;  // 0.95 of it is still above 5500
  // Update is called directly, so exactly one pass of the limiter is seen with no physics frame
  // between. 0.95 of 6000 is 5700, which is over 5500 and therefore falls to 5200.
  control_->Update();
  EXPECT_FLOAT_EQ(control_->motorRPM, 5200);
}

TEST_F(CarDrivingTest, DrivesStraightOnAStraightRoad) {
  const eng::Vector3 start = car_->transform().position();
  car_->throttle = 1;
  rt_.Step(900);
  const eng::Vector3 p = car_->transform().position();
  // The distance is asserted first, since a car that never moved would pass the sideways check as
  // well.
  ASSERT_GT(p.z - start.z, 250);
  EXPECT_LT(std::abs(p.x - start.x), 0.5f);
}

// At 50 the lock is 625 / 50 = 12.5, and half steer gives 6.25. At 1000 the divisor would be 40
// but stops at 25, which leaves a lock of 1 and an angle of 0.5.
TEST_F(CarDrivingTest, SteeringNarrowsWithSpeed) {
  struct Case {
    float speed, steer, lock;
  };
  // Lock 25 up to speed 25, then 625 / speed; the divisor stops at 25.
  for (const Case& c : {Case{10, 0.5f, 12.5f}, Case{25, 0.5f, 12.5f}, Case{50, 0.5f, 6.25f},
                        Case{125, 0.5f, 2.5f}, Case{1000, 0.5f, 0.5f}, Case{50, -1, -12.5f}}) {
    car_->steer = c.steer;
    // The table holds scaled speeds, so they are divided back to m/s. Calling Update without a
    // step keeps physics from changing the velocity before it is read.
    car_->rigid_body->set_velocity({0, 0, c.speed / VehicleControl::kSpeedScale});
    control_->Update();
    EXPECT_NEAR(control_->wheels[0].collider->steer_angle, c.lock, 1e-3f) << c.speed;
    EXPECT_EQ(control_->wheels[2].collider->steer_angle, 0);  // a rear wheel
    EXPECT_NEAR(car_->net_steer, c.lock, 1e-3f);
  }
  // Above 70 a hard turn brakes, and the lock then follows the input slowly.
  control_->wheels[0].collider->steer_angle = 0;
  car_->steer = 1;
  car_->rigid_body->set_velocity({0, 0, 80 / VehicleControl::kSpeedScale});
  control_->Update();
  EXPECT_TRUE(control_->brake);
  EXPECT_GT(control_->wheels[0].collider->steer_angle, 0);
  // At 80 the divisor is 3.2, so full lock would be about 7.8 degrees. One Update from zero must
  // move toward that without arriving.
  EXPECT_LT(control_->wheels[0].collider->steer_angle, 25 / (80 / 25.0f));
}

TEST_F(CarDrivingTest, ReversesWithThePedalsSwapped) {
  car_->throttle = -1;  // the backward pedal drives backward in reverse
  rt_.Step(150);
  EXPECT_EQ(car_->gear, 0);
  EXPECT_LT(car_->net_speed, -2);
  EXPECT_LE(-car_->net_speed * VehicleControl::kSpeedScale,
            control_->carSetting.LimitBackwardSpeed + 5);
  car_->throttle = 1;  // in reverse the forward pedal brakes, then first gear takes over
  // After 0.2 s the car is still in reverse and braking. The gear changes only later, within the
  // next 250 frames.
  rt_.Step(10);
  EXPECT_TRUE(control_->brake);
  EXPECT_EQ(car_->gear, 0);
  rt_.Step(250);
  EXPECT_GE(car_->gear, 1);
  EXPECT_GT(car_->net_speed, 1);
}

TEST_F(CarDrivingTest, NitroBurnsAndLocksWhenEmpty) {
  car_->throttle = 1;
  rt_.Step(500);
  ASSERT_GE(car_->gear, 2);
  control_->lod_visible_0.Reset();  // full detail: nitro does not run in the reduced mode
  // Just above the threshold of 20, so one frame arms the latch with hardly any nitro to spare.
  car_->nitro = 21;
  rt_.Step(1);  // arms the latch
  car_->shift = true;
  rt_.Step(1);
  EXPECT_LT(car_->nitro, 21);
  EXPECT_TRUE(car_->shift);
  car_->nitro = 0;
  rt_.Step(2);
  car_->nitro = 10;  // below 20: stays locked
  // The controller clears shift while nitro is locked, so the request is made anew here and must
  // be gone again after the step.
  car_->shift = true;
  rt_.Step(1);
  EXPECT_FLOAT_EQ(car_->nitro, 10);
  EXPECT_FALSE(car_->shift);
}

// Two cars: one driven into the other at a closing speed.
class CrashTest : public VehicleTest {
 protected:
  // Both cars settle for 30 frames before the launch. The health component is added and linked by
  // hand. At 18 m/s the 80 frames allow up to 28.8 m of travel, more than the 12 m between the two
  // cars.
  void Crash(float speed) {
    Load(R"({"template": "vehicles/Sedan", "position": [0, 0.6, 0]},
            {"template": "vehicles/Hatchback", "position": [0, 0.6, 12]})");
    eng::Object* a = rt_->Find("Sedan");
    rt_.Step(30);
    health_ = a->AddComponent<sc_health>();
    car_ = a->GetComponent<sc_vehicle>();
    car_->script_health = health_;
    car_->rigid_body->set_velocity({0, 0, speed});
    rt_.Step(80);
  }
  sc_vehicle* car_ = nullptr;
  sc_health* health_ = nullptr;
};

TEST_F(CrashTest, FastCrashDamages) {
  Crash(18);
  EXPECT_LT(car_->health, 1000);
  // The fast crash must hurt the car without destroying it.
  EXPECT_GT(car_->health, 0);
}

TEST_F(CrashTest, SlowBumpDoesNot) {
  Crash(3);
  EXPECT_EQ(car_->health, 1000);
}

class PlacerTest : public VehicleTest {};

// Spawning takes two checks of the box, the first of which only arms it. Saved values are not all
// copied as they are: gas 50 becomes 100 and health 100 becomes 250, while nitro stays 30.
TEST_F(PlacerTest, SpawnsIntoClearBoxAppliesSaveCarAndRespawns) {
  Load(R"({"template": "vehicles/VehiclePlacer", "components": [
            {"type": "sc_vehicle_collider", "fields": {"vehicle_ob": "vehicles/Sedan",
             "dont_destroy": true}}]})");
  auto* placer = rt_->Find("VehiclePlacer")->GetComponent<sc_vehicle_collider>();
  auto saved = std::make_shared<ClassSaveCar>();
  saved->gas = 50;
  saved->health = 100;
  saved->nitro = 30;
  saved->color = 2;
  placer->save_car = saved;
  // The saved color is an index into this list, so 2 selects red.
  game_->vehicle_color = {eng::Color::White(), eng::Color::Blue(), eng::Color::Red()};
  rt_.Step(6);  // first check only arms
  EXPECT_FALSE(placer->vehicle);
  rt_.Step(6);
  ASSERT_TRUE(placer->vehicle);
  sc_vehicle* v = placer->vehicle.Get();
  EXPECT_EQ(v->gas, 100);
  EXPECT_EQ(v->health, 250);
  EXPECT_FLOAT_EQ(v->nitro, 30);
  EXPECT_EQ(v->save_car, saved);
  EXPECT_NE(v->color, eng::Color::Red());
  rt_.Step(6);  // the saved paint follows 0.1 s after creation
  EXPECT_EQ(v->color, eng::Color::Red());
  // The car sits in the box: while it stays no second one comes; once gone, a new one.
  rt_.Step(30);
  // v must not be used after this. The placer's own handle turns empty once the object is gone,
  // which lets the spawning start over.
  rt_->Destroy(&v->object());
  rt_.Step(1);
  EXPECT_FALSE(placer->vehicle);
  rt_.Step(20);
  EXPECT_TRUE(placer->vehicle);
}

TEST_F(PlacerTest, BlockedBoxNeverSpawns) {
  Load(R"({"template": "vehicles/Hatchback", "position": [0, 0.6, 0]},
          {"template": "vehicles/VehiclePlacer", "components": [
            {"type": "sc_vehicle_collider", "fields": {"vehicle_ob": "vehicles/Sedan"}}]})");
  auto* placer = rt_->Find("VehiclePlacer")->GetComponent<sc_vehicle_collider>();
  // A clear box gets its car within 12 frames in the test above, so 100 frames without one show
  // that the Hatchback blocks it.
  rt_.Step(100);
  EXPECT_FALSE(placer->vehicle);
}

// The first frame shows the bar 1000, so 880 counts as a loss and sets the timer to its full
// value. A further loss to 850 restarts it, but the rise to 900 lets it run on to zero.
TEST(HealthBarTest, ShowsLossesNotRepairs) {
  eng::test::TestRuntime rt;
  layers_test::RegisterVehicles();
  auto* bar = rt.CreateWith<sc_health>("Bar");
  bar->health = 1000;
  rt.Step(1);
  bar->health = 880;
  rt.Step(1);
  EXPECT_FLOAT_EQ(bar->timer, sc_health::kNumberSeconds);
  rt.Step(50);
  bar->health = 850;
  rt.Step(1);
  EXPECT_FLOAT_EQ(bar->timer, sc_health::kNumberSeconds);
  bar->health = 900;  // repair
  rt.Step(1);
  EXPECT_LT(bar->timer, sc_health::kNumberSeconds);
  rt.Step(160);
  EXPECT_EQ(bar->timer, 0);
}

}  // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so PlacerTest is visible here. The
// placer's brake setting must reach the car, which then has to come fully to rest: a slow creep on
// its wheels would keep the body awake.
TEST_F(PlacerTest, ParkedCarSettlesAndSleeps) {
  Load(R"({"template": "vehicles/VehiclePlacer", "components": [
            {"type": "sc_vehicle_collider", "fields": {"vehicle_ob": "vehicles/Sedan",
             "dont_destroy": true, "brake": true}}]})");
  auto* placer = rt_->Find("VehiclePlacer")->GetComponent<sc_vehicle_collider>();
  rt_.Step(20);
  ASSERT_TRUE(placer->vehicle);
  sc_vehicle* v = placer->vehicle.Get();
  EXPECT_TRUE(v->brake);
  rt_.Step(400);
  EXPECT_LT(v->velocity.Magnitude(), 0.05f);
  EXPECT_LT(std::abs(v->transform().position().x), 0.05f);
  EXPECT_TRUE(v->rigid_body->IsSleeping());
}

}  // namespace
