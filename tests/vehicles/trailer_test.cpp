// The trailer: its wheels roll behind the truck that pulls it, through a turn; its centre of
// mass and hanging wheels; a trailer without a vehicle never drives or brakes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/sc_trailer.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr float kDt = 0.02f;

float YawBetween(const eng::Transform& a, const eng::Transform& b) {
  const eng::Vector3 fa = a.forward(), fb = b.forward();
  const float d = std::atan2(fa.x, fa.z) - std::atan2(fb.x, fb.z);
  return std::abs(std::remainder(d, 2 * 3.14159265f)) * 180 / 3.14159265f;
}

class TrailerTest : public VehicleTest {
 protected:
  void StartTruck() {
    Load(R"({"template": "vehicles/TruckTrailer", "position": [0, 0.8, 0]})");
    truck_ = Find("TruckTrailer");
    ASSERT_NE(truck_, nullptr);
    trailer_ = rt_->Find("TruckTrailer/Trailer")->GetComponent<sc_trailer>();
    ASSERT_NE(trailer_, nullptr);
    rt_.Step(50, kDt);  // settles on its wheels
    truck_->EngineStart();
    rt_.Step(25, kDt);
  }

  // A trailer on its own, 1 m above the ground, with one wheel and its centre-of-mass marker.
  void StartLoose() {
    Load(R"({"name": "Loose", "position": [0, 3, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 500, "use_gravity": false}},
        {"type": "sc_trailer", "fields": {"centr_mass": {"ref": "Loose/Mass"},
          "wheels": {"wheel_new": [{"wheel_transform": {"ref": "Loose/Wheel"}}],
                     "setting": {"Distance": 0.3}}}}],
      "children": [{"name": "Wheel", "position": [1, -0.5, 0]},
                   {"name": "Mass", "position": [0, 0.2, -0.4]}]})");
    trailer_ = rt_->Find("Loose")->GetComponent<sc_trailer>();
    rt_.Step(1, kDt);
  }

  sc_vehicle* truck_ = nullptr;
  sc_trailer* trailer_ = nullptr;
};

TEST_F(TrailerTest, RollsBehindTheTruckThroughATurn) {
  StartTruck();
  eng::Transform& trailer = trailer_->transform();
  ASSERT_EQ(trailer_->wheels.wheel_new.size(), 4u);
  const float hitch = eng::Vector3::Distance(truck_->transform().position(), trailer.position());
  truck_->throttle = 0.7f;
  rt_.Step(200, kDt);
  EXPECT_GT(trailer_->speed, 5);
  truck_->steer = 1;
  truck_->throttle = 0.5f;
  float widest = 0;
  const float yaw0 = truck_->transform().euler_angles().y;
  for (int i = 0; i < 300; ++i) {
    rt_.Step(1, kDt);
    widest = std::max(widest, YawBetween(truck_->transform(), trailer));
    // The joint holds: the trailer stays at its distance behind the truck.
    ASSERT_NEAR(eng::Vector3::Distance(truck_->transform().position(), trailer.position()), hitch,
                0.6f)
        << "frame " << i;
  }
  EXPECT_GT(std::abs(std::remainder(truck_->transform().euler_angles().y - yaw0, 360.0f)), 45);
  EXPECT_GT(widest, 5);    // it swings out in the turn
  EXPECT_LT(widest, 80);   // and never jackknifes
  EXPECT_GT(trailer.up().y, 0.9f);  // upright
  // Straight again, the trailer lines up behind the truck, its wheels rolling.
  truck_->steer = 0;
  rt_.Step(400, kDt);
  EXPECT_GT(truck_->rigid_body->velocity().Magnitude(), 2) << "the truck stopped";
  EXPECT_LT(YawBetween(truck_->transform(), trailer), 5);
  for (const sc_trailer::NewWheel& w : trailer_->wheels.wheel_new) {
    ASSERT_TRUE(w.wheel_collider);
    EXPECT_TRUE(w.wheel_collider->is_grounded());
    EXPECT_GT(w.wheel_collider->rpm(), 10) << w.wheel_transform->object().name();
  }
  // The truck's brake reaches the trailer.
  truck_->Brake(1);
  rt_.Step(1, kDt);
  EXPECT_TRUE(trailer_->brake);
}

TEST_F(TrailerTest, WithoutAVehicleItNeverDrivesNorBrakes) {
  StartLoose();
  EXPECT_FALSE(trailer_->script_vehicle);
  rt_.Step(10, kDt);
  ASSERT_TRUE(trailer_->wheels.wheel_new[0].wheel_collider);
  EXPECT_EQ(trailer_->wheels.wheel_new[0].wheel_collider->motor_torque, 0);
  EXPECT_FALSE(trailer_->brake);
}

TEST_F(TrailerTest, AWheelInTheAirHangsItsTravelBelowRest) {
  StartLoose();
  rt_.Step(2, kDt);
  const sc_trailer::NewWheel& w = trailer_->wheels.wheel_new[0];
  EXPECT_NEAR(w.wheel_transform->local_position().y, w.startPos.y - 0.3f, 1e-4f);
}

TEST_F(TrailerTest, CentreOfMassRisesWhenSlow) {
  StartLoose();
  eng::Rigidbody* body = trailer_->GetComponent<eng::Rigidbody>();
  struct Case {
    float velocity;  // m/s
    float lift;      // metres above the marker the centre settles at
  };
  for (const Case& c : {Case{2, 0}, Case{1, 0.5f}}) {
    for (int i = 0; i < 100; ++i) {
      body->set_velocity({c.velocity, 0, 0});
      rt_.Step(1, kDt);
    }
    EXPECT_NEAR(body->center_of_mass().y, 0.2f + c.lift, 0.01f) << c.velocity;
    EXPECT_NEAR(body->center_of_mass().z, -0.4f, 0.01f) << c.velocity;
  }
}

}  // namespace
