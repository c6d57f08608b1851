/*
 * Flies a civil helicopter and checks climb input, engine spin-up, flight, fuel, impact damage,
 * loss of control and rotor strikes. Start loads the scene and must come before Running, which
 * shortens the engine start for tests that need it in the air at once. Tests then set height,
 * throttle and steer on the vehicle and read the outcome from it or from its flight controller.
 * Fifty frames are one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game_base/item_records.h"
#include "tests/fakes/fake_world.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/sc_helicopter.h"
#include "vehicles/sc_vehicle.h"

namespace {

using Engine = sc_vehicle::EnumEngine;

class HelicopterTest : public VehicleTest {
 protected:
  void Start(const std::string& extra = "") {
    Load(R"({"template": "vehicles/HeliCivil", "position": [0, 0.1, 0]})" +
         (extra.empty() ? "" : "," + extra));
    heli_ = Find("HeliCivil");
    ASSERT_NE(heli_, nullptr);
    flight_ = heli_->GetComponent<sc_helicopter>();
    ASSERT_NE(flight_, nullptr);
    rt_.Step(1);
  }
  // Starts the engine and skips the spin-up by setting the pitch it reaches.
  void Running() {
    // EngineStart has to come first, as the raised pitch only completes a start already under way.
    // Two frames later the engine must be at work.
    heli_->EngineStart();
    heli_->audio_source->pitch = 0.95f;
    rt_.Step(2);
    ASSERT_EQ(heli_->engine, Engine::work);
  }
  float Y() const { return heli_->transform().position().y; }

  sc_vehicle* heli_ = nullptr;
  sc_helicopter* flight_ = nullptr;
};

// Below the target the input grows over 10 m: 50 against 45 gives 0.5, 20 is far enough below to
// give the full 1, and 60 is too high and gives 0. A height of 105 still yields 0.5 at 150 m, so
// values above 100 do not act as a plain target altitude.
TEST_F(HelicopterTest, ClimbInputByHeight) {
  struct Case {
    float height, y, input;
  } cases[] = {{50, 45, 0.5f}, {50, 60, 0}, {50, 20, 1}, {105, 150, 0.5f}, {100, 130, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(sc_helicopter::ClimbInput(c.height, c.y), c.input, 1e-5f)
        << c.height << " at " << c.y;
  }
}

TEST_F(HelicopterTest, SpinsUpForNineSecondsBeforeItLifts) {
  Start();
  heli_->height = 30;
  heli_->EngineStart();
  rt_.Step(425);  // 8.5 s
  EXPECT_EQ(heli_->engine, Engine::start);
  EXPECT_LT(Y(), 0.5f);
  // The rotor gains 100 a second, so 8.5 s give about 850. By the last check 19.5 s have passed,
  // for about 1950.
  EXPECT_GT(flight_->rotor_rotate, 800);
  rt_.Step(50);
  EXPECT_EQ(heli_->engine, Engine::work);
  rt_.Step(500);
  EXPECT_GT(Y(), 20);
  EXPECT_LT(Y(), 32);
  EXPECT_GT(flight_->rotor_rotate, 1900);  // 100 a second toward 2000
  EXPECT_FLOAT_EQ(heli_->net_rotor_rotate, flight_->rotor_rotate);
}

TEST_F(HelicopterTest, FliesForwardTurnsAndSinksWhenTheHeightDrops) {
  Start();
  Running();
  heli_->height = 40;
  rt_.Step(600);
  const eng::Vector3 hover = heli_->transform().position();
  heli_->throttle = 1;
  heli_->steer = 1;
  const float yaw = heli_->transform().euler_angles().y;
  rt_.Step(200);
  EXPECT_GT((heli_->transform().position() - hover).Magnitude(), 20);
  EXPECT_GT(std::abs(heli_->transform().euler_angles().y - yaw), 30);
  heli_->throttle = 0;
  heli_->steer = 0;
  heli_->height = 0;
  // Sixteen seconds to come down from about 40 m. The descent must be gentle enough for the
  // helicopter to survive the landing.
  rt_.Step(800);
  EXPECT_LT(Y(), 1);
  EXPECT_FALSE(heli_->death);
}

TEST_F(HelicopterTest, BurnsOneFuelUnitEveryHalfSecondAndStopsDry) {
  Start();
  Running();
  // A save record is attached because the fuel has to be written there too, not only on the
  // vehicle.
  heli_->save_car = std::make_shared<ClassSaveCar>();
  heli_->gas = 4;
  rt_.Step(102);  // just over 2 s: four ticks
  EXPECT_EQ(heli_->gas, 0);
  EXPECT_EQ(heli_->save_car->gas, 0);
  rt_.Step(30);
  EXPECT_EQ(heli_->engine, Engine::finish);
}

TEST_F(HelicopterTest, GroundHitCostsByImpactSpeed) {
  struct Case {
    float speed;
    int loss;
  } cases[] = {{25, 2500}, {15, 0}};
  for (const Case& c : cases) {
    Start();
    // Health is raised so that a loss of 2500 can be measured without destroying the helicopter.
    // Starting 3 m up at 25 m/s, it reaches the ground in about 0.12 s, well inside the 20 frames.
    heli_->health = heli_->health_max = 5000;
    heli_->rigid_body->set_position({0, 3, 0});
    heli_->rigid_body->set_velocity({0, -c.speed, 0});
    rt_.Step(20);
    EXPECT_NEAR(5000 - heli_->health, c.loss, 100) << c.speed << " m/s";
  }
}

TEST_F(HelicopterTest, BadlyHurtOrWithADeadPilotItLosesControlAndIsDestroyed) {
  Start();
  Running();
  // Nine percent of full health is low enough to lose control on the next frame. About ten seconds
  // later the helicopter must be destroyed.
  heli_->health = heli_->health_max * 9 / 100;
  rt_.Step(1);
  EXPECT_TRUE(flight_->controll_loss);
  EXPECT_FALSE(flight_->back_collider->object().active_self());
  rt_.Step(505);
  EXPECT_TRUE(heli_->death);

  Start(R"({"name": "Pilot", "components": [{"type": "FakeCharacter"}]})");
  Running();
  auto* pilot = rt_->Find("Pilot")->GetComponent<FakeCharacter>();
  heli_->place[0].man = pilot;
  rt_.Step(5);
  EXPECT_FALSE(flight_->controll_loss);
  pilot->death = true;
  rt_.Step(1);
  EXPECT_TRUE(flight_->controll_loss);
  // Loss of control is flagged in one frame, and the forced steering is checked one frame after
  // that.
  rt_.Step(1);
  EXPECT_EQ(heli_->steer, sc_helicopter::kLossSteer);
}

TEST_F(HelicopterTest, RotorStrikeOnAWallOnlyNotOnABody) {
  Start(R"({"name": "Crate", "position": [4, 2.75, 0.5], "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"is_kinematic": true}}]})");
  Running();
  rt_.Step(20);
  EXPECT_FALSE(flight_->rotor_dam);
  const int health = heli_->health;
  rt_->Find("Crate")->AddComponent<eng::BoxCollider>();
  // Without its rigid body the crate is plain static geometry, which the rotor does react to. The
  // same spot was harmless while the body was there.
  rt_->Destroy(rt_->Find("Crate")->GetComponent<eng::Rigidbody>());
  rt_.Step(3);
  EXPECT_TRUE(flight_->rotor_dam);
  EXPECT_TRUE(flight_->controll_loss);
  // The strike takes 70 percent of the current health, cut down to a whole number: 1005 would lose
  // 703 and leave 302.
  EXPECT_EQ(heli_->health, health - static_cast<int>(0.7f * static_cast<float>(health)));
  EXPECT_FALSE(flight_->rotor_normal->object().active_self());
  EXPECT_TRUE(flight_->rotor_damage->object().active_self());
}

}  // namespace
