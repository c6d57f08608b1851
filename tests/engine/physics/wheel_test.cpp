#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace eng::test {
namespace {

TEST(WheelFrictionCurveTest, HoldsAtExtremumAndAsymptote) {
  const WheelFrictionCurve curve{2, 1, 20, 0.5f, 1.5f};
  struct Case {
    float slip;
    float value;
  };
  const Case cases[] = {{0, 0},      {2, 1.5f},    {-2, 1.5f},  {20, 0.75f},
                        {50, 0.75f}, {-50, 0.75f}, {11, 1.125f}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
  // Rising below the extremum, falling between extremum and asymptote.
  EXPECT_LT(curve.Evaluate(0.5f), curve.Evaluate(1.5f));
  EXPECT_GT(curve.Evaluate(5), curve.Evaluate(15));
}

// A 1,200 kg box on four wheels set up the way the game's car controller does it.
class CarTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Ground();
    car_ = Box("Car", {0, 1.0f, 0}, 1200, {1.8f, 0.6f, 4});
    const Vector3 spots[4] = {
        {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, -1.4f}, {-0.8f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      Object* o = rt_.CreateObject("Wheel" + std::to_string(i));
      o->transform().SetParent(&car_->transform(), false);
      o->transform().set_local_position(spots[i]);
      WheelCollider* w = o->AddComponent<WheelCollider>();
      w->radius = 0.4f;
      w->mass = 1000;
      w->suspension_distance = 0.2f;
      w->suspension_spring.spring = 25000;
      w->suspension_spring.damper = 1500;
      w->forward_friction.extremum_slip = 2;
      w->forward_friction.asymptote_slip = 20;
      w->forward_friction.stiffness = 2 / 1.5f;
      w->sideways_friction.asymptote_slip = 2;
      w->sideways_friction.extremum_slip = 0.2f;
      w->sideways_friction.stiffness = 2 / 1.5f;
      wheels_[i] = w;
    }
    wheels_[0]->ConfigureVehicleSubsteps(1000, 30, 30);
  }

  void Drive(float torque) {
    for (WheelCollider* w : wheels_) w->motor_torque = torque;
  }
  void Brake(float torque) {
    for (WheelCollider* w : wheels_) w->brake_torque = torque;
  }
  float ForwardSpeed() const { return Vector3::Dot(car_->velocity(), car_->transform().forward()); }

  Rigidbody* car_ = nullptr;
  WheelCollider* wheels_[4] = {};
};

TEST_F(CarTest, ComesToRestAtSpringCompressionWithoutCreep) {
  Steps(250);
  for (WheelCollider* w : wheels_) {
    ASSERT_TRUE(w->is_grounded());
    EXPECT_NEAR(w->sprung_mass(), 300, 1);
    // The spring carries the sprung mass at the target position of the travel.
    EXPECT_NEAR(w->compression(), 0.5f * 0.2f, 0.005f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(&hit));
    EXPECT_NEAR(hit.force, 300 * 9.81f, 300 * 9.81f * 0.02f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    EXPECT_NEAR(hit.forward_dir.z, 1, 1e-3f);
    EXPECT_NEAR(hit.sideways_dir.x, 1, 1e-3f);
  }
  const Vector3 rest = car_->transform().position();
  // Ground to wheel centre 0.4, centre to the suspension top 0.2 - 0.1, top to the body 0.2.
  EXPECT_NEAR(rest.y, 0.4f + 0.1f + 0.2f, 0.01f);
  Steps(250);
  const Vector3 later = car_->transform().position();
  EXPECT_LT(std::abs(later.x - rest.x), 1e-3f);
  EXPECT_LT(std::abs(later.z - rest.z), 1e-3f);
  EXPECT_LT(std::abs(later.y - rest.y), 1e-3f);
}

TEST_F(CarTest, WorldPoseSitsOnTheGround) {
  Steps(150);
  Vector3 p;
  Quaternion q;
  wheels_[0]->GetWorldPose(&p, &q);
  EXPECT_NEAR(p.y, 0.4f, 0.01f);  // the wheel's centre a radius above the ground
  wheels_[0]->steer_angle = 30;
  wheels_[0]->GetWorldPose(&p, &q);
  EXPECT_NEAR((q * Vector3::Forward()).x, std::sin(30 * 3.14159265f / 180), 1e-3f);
}

TEST_F(CarTest, RpmFollowsMotorTorque) {
  Steps(100);
  Drive(400);
  Steps(100);
  EXPECT_GT(wheels_[0]->rpm(), 50);
  EXPECT_GT(ForwardSpeed(), 2);
  // Rolling without much slip: rpm matches speed.
  const float rolling_rpm = ForwardSpeed() / (2 * 3.14159265f * 0.4f) * 60;
  EXPECT_NEAR(wheels_[0]->rpm(), rolling_rpm, rolling_rpm * 0.1f);
  Drive(-800);
  Steps(300);
  EXPECT_LT(wheels_[0]->rpm(), 0);
  EXPECT_LT(ForwardSpeed(), 0);
}

TEST_F(CarTest, BrakeTorqueStopsAndHolds) {
  Steps(50);
  Drive(1500);
  Steps(200);
  const float speed = ForwardSpeed();
  ASSERT_GT(speed, 8);
  Drive(0);
  Brake(3000);
  const float start_z = car_->transform().position().z;
  Steps(250);
  EXPECT_LT(std::abs(ForwardSpeed()), 0.05f);
  EXPECT_NEAR(wheels_[0]->rpm(), 0, 1);
  const float stopped_z = car_->transform().position().z;
  // Friction-limited braking cannot stop shorter than v^2 / (2 mu g).
  EXPECT_GT(stopped_z - start_z, speed * speed / (2 * 1.4f * 9.81f));
  Steps(100);
  EXPECT_LT(std::abs(car_->transform().position().z - stopped_z), 1e-3f);
}

TEST_F(CarTest, SidewaysSlipGrowsWithSteerAtSpeed) {
  Steps(50);
  Drive(1500);
  Steps(200);
  Drive(0);
  ASSERT_GT(ForwardSpeed(), 8);
  float previous = 0;
  for (float steer : {0.0f, 5.0f, 15.0f}) {
    for (WheelCollider* w : {wheels_[0], wheels_[1]}) w->steer_angle = steer;
    world_->Step(0.02f);
    WheelHit hit;
    ASSERT_TRUE(wheels_[0]->GetGroundHit(&hit));
    const float slip = std::abs(hit.sideways_slip);
    if (steer == 0) {
      EXPECT_LT(slip, 0.05f);
    } else {
      EXPECT_GT(slip, previous + 0.1f) << steer;
    }
    previous = slip;
  }
  Steps(50);
  EXPECT_GT(std::abs(car_->angular_velocity().y), 0.2f);  // it turns
}

TEST(WheelSpinTest, FreeWheelSpinsUpWithItsInertia) {
  TestRuntime rt(1);
  PhysicsWorld* world = rt->AddSubsystem(std::make_unique<PhysicsWorld>());
  Object* body = rt.CreateObject("Stand");
  body->AddComponent<BoxCollider>();
  Rigidbody* rb = body->AddComponent<Rigidbody>();
  rb->set_is_kinematic(true);
  Object* o = rt.CreateObject("Wheel");
  o->transform().SetParent(&body->transform(), false);
  auto* w = o->AddComponent<WheelCollider>();
  // Kinematic bodies carry no vehicle model: make it dynamic but weightless in the air.
  rb->set_is_kinematic(false);
  rb->set_use_gravity(false);
  body->transform().set_position({0, 100, 0});
  w->motor_torque = 100;  // I = 0.5 * 20 * 0.5^2 = 2.5
  for (int i = 0; i < 50; ++i) world->Step(0.02f);
  EXPECT_FALSE(w->is_grounded());
  // dw/dt = (T - c w) / I with the damping rate c = 0.25.
  const float omega = 100 / 0.25f * (1 - std::exp(-0.25f / 2.5f));
  EXPECT_NEAR(w->rpm(), omega * 60 / (2 * 3.14159265f), omega * 0.1f);
  // The brake takes T dt / I off the spin per step, then holds it at 0.
  const float before = w->rpm() * 2 * 3.14159265f / 60;
  w->motor_torque = 0;
  w->brake_torque = 1000;
  world->Step(0.02f);
  EXPECT_NEAR(w->rpm() * 2 * 3.14159265f / 60, before - 1000 * 0.02f / 2.5f, 0.2f);
  for (int i = 0; i < 5; ++i) world->Step(0.02f);
  EXPECT_EQ(w->rpm(), 0);
}

}  // namespace
}  // namespace eng::test
