// The rally car on the alternative controller: its gearbox timings, the handbrake threshold,
// the parked (not driven) car, and its skid marks with their pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/ostrel_skid_marks.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"
#include "vehicles/sc_vehicle.h"

namespace {

// At 50 steps a second, the step counts below turn into seconds when multiplied by 0.02.
constexpr float kDt = 0.02f;

// Each test gets a freshly loaded rally car that has run one step; its engine is off until Settle
// is called.
class OstrelCarTest : public VehicleTest {
 protected:
  void SetUp() override {
    Load(R"({"template": "vehicles/Rally", "position": [0, 0.6, 0]})");
    car_ = Find("Rally");
    ASSERT_NE(car_, nullptr);
    control_ = car_->GetComponent<OstrelVehicleController>();
    ASSERT_NE(control_, nullptr);
    rt_.Step(1, kDt);
  }
  // The controller's brake torques scale with the vehicle's mass, so the expected values are
  // multiplied by this.
  float Mass() const { return static_cast<float>(control_->_vehicleSettings.vehicleMass); }
  // Index 0 is a front wheel; 2 and 3 are rear ones.
  eng::WheelCollider& Wheel(int i) {
    return *control_->Wheels()[static_cast<size_t>(i)]->wheelCollider;
  }
  // Starts the engine as a driver taking the seat does, and runs until the car has settled on
  // its wheels and its engine runs: the request waits out the first second, then 1.5 s.
  void Settle() {
    car_->EngineStart();
    // 150 steps are 3 s, which leaves half a second beyond the 2.5 s the start takes.
    rt_.Step(150, kDt);
    ASSERT_TRUE(control_->theEngineIsRunning);
    ASSERT_EQ(control_->groundedWheels, 4);
  }

  sc_vehicle* car_ = nullptr;
  OstrelVehicleController* control_ = nullptr;
};

// From gear 2 up the bands are multiples of 22.5: gear 3 has 2 x 22.5 = 45, 3 x 22.5 = 67.5 and 4
// x 22.5 = 90. First gear differs in its ideal speed, 15 instead of 22.5.
TEST_F(OstrelCarTest, GearBandsFollowTheSpeedOfGear) {
  struct Case {
    int gear;
    float min, ideal, max;
  } cases[] = {{1, 0, 15, 45}, {2, 22.5f, 45, 67.5f}, {3, 45, 67.5f, 90}, {6, 112.5f, 135, 157.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(control_->GearMin(c.gear), c.min) << c.gear;
    EXPECT_FLOAT_EQ(control_->GearIdeal(c.gear), c.ideal) << c.gear;
    EXPECT_FLOAT_EQ(control_->GearMax(c.gear), c.max) << c.gear;
  }
  EXPECT_EQ(control_->GearMax(13), 0);  // beyond the arrays
}

TEST_F(OstrelCarTest, AGearChangeLandsAfterFourTenthsAndHoldsTheGearbox) {
  Settle();
  // This is how long the gearbox stays held after the new gear lands, so the flag should clear at
  // 0.4 + 1.5 = 1.9 s. The checks at 1.82 s and 1.92 s sit on either side of that.
  control_->timeAutoGear = 1.5f;
  control_->TimeAutoGears(3);
  EXPECT_TRUE(control_->changinGearsAuto);
  // Freeze the gearbox's own choices: the routine alone is stepped here.
  control_->isInsideTheCar = false;
  const int before = control_->currentGear;
  rt_.Step(19, kDt);  // 0.38 s
  EXPECT_EQ(control_->currentGear, before);
  rt_.Step(2, kDt);  // 0.42 s
  EXPECT_EQ(control_->currentGear, 3);
  EXPECT_TRUE(control_->changinGearsAuto);
  rt_.Step(70, kDt);  // 1.82 s
  EXPECT_TRUE(control_->changinGearsAuto);
  rt_.Step(5, kDt);  // 1.92 s
  EXPECT_FALSE(control_->changinGearsAuto);
}

TEST_F(OstrelCarTest, FullThrottleUpshiftsFourTenthsAfterPassingTheShiftPoint) {
  Settle();
  car_->throttle = 1;
  // Here -1 means "not seen yet", so each variable keeps the first frame on which its event
  // showed.
  int passed = -1, shifted = -1, top_gear = 0;
  // Gives up after 1500 frames, which is 30 s, and stops early once third gear is in.
  for (int frame = 0; frame < 1500 && top_gear < 3; ++frame) {
    rt_.Step(1, kDt);
    if (passed < 0 && control_->currentGear == 1 && control_->KMh > 25.5f) passed = frame;
    if (shifted < 0 && control_->currentGear == 2) shifted = frame;
    top_gear = std::max(top_gear, control_->currentGear);
  }
  ASSERT_GE(passed, 0) << "never reached 25.5 km/h in first gear, at " << control_->KMh;
  ASSERT_GE(shifted, 0);
  // The tolerance is one and a half frames, so a gap of 19, 20 or 21 frames passes: 0.38, 0.40 or
  // 0.42 s.
  EXPECT_NEAR((shifted - passed) * kDt, 0.4f, 1.5f * kDt);
  EXPECT_GE(top_gear, 3);
  // Despite its name, net_throttle carries the car's local speed here and not the pedal.
  EXPECT_NEAR(car_->net_throttle, control_->KMh_local, 1e-3f);
  EXPECT_GT(car_->net_engine_pitch, 0.5f);
}

TEST_F(OstrelCarTest, PullingBackAboveTenKmhIsTheHandbrake) {
  Settle();
  struct Case {
    float kmh;
    bool handbrake;
  } cases[] = {{12, true}, {9, false}};
  for (const Case& c : cases) {
    car_->throttle = -1;
    // Sets the speed directly, converting km/h to m/s: 12 becomes 3.33 and 9 becomes 2.5, one on
    // each side of the threshold.
    car_->rigid_body->set_velocity(car_->transform().forward() * (c.kmh / 3.6f));
    rt_.Step(1, kDt);
    EXPECT_EQ(control_->handBrakeTrue, c.handbrake) << c.kmh;
    if (c.handbrake) EXPECT_FLOAT_EQ(Wheel(2).brake_torque, 2000 * 0.4f * Mass()) << c.kmh;
    // The pedal's brake value itself never reaches the front wheels.
    EXPECT_FLOAT_EQ(Wheel(0).brake_torque, 0) << c.kmh;
    // Releases the pedal, stops the car and waits 0.4 s so that the first case's handbrake does
    // not carry into the second.
    car_->throttle = 0;
    car_->rigid_body->set_velocity({0, 0, 0});
    rt_.Step(20, kDt);
  }
}

TEST_F(OstrelCarTest, ACarNobodyDrivesOnlyRollsAndHoldsItsParkingBrake) {
  // Puts the car into the parked state by hand: nobody inside, engine off, neutral gear.
  control_->isInsideTheCar = false;
  control_->EngineSwitch(false);
  control_->currentGear = 0;
  car_->throttle = 0;
  rt_.Step(100, kDt);
  EXPECT_FALSE(control_->theEngineIsRunning);
  car_->throttle = 1;  // the pedal starts no engine
  rt_.Step(120, kDt);
  EXPECT_FALSE(control_->theEngineIsRunning);
  EXPECT_EQ(control_->currentGear, 0);
  EXPECT_EQ(Wheel(0).motor_torque, 0);
  car_->throttle = 0;
  rt_.Step(1, kDt);
  // The parking brake is read with the pedal released. It is 0.8 per unit of mass, a thousandth of
  // the handbrake's 2000 x 0.4 = 800.
  EXPECT_FLOAT_EQ(Wheel(3).brake_torque, 0.8f * Mass());
}

TEST_F(OstrelCarTest, LockedWheelsLeavePooledSkidMarksThatOutliveTheCar) {
  Settle();
  car_->throttle = 1;
  for (int i = 0; i < 1500 && control_->KMh < 60; ++i) rt_.Step(1, kDt);
  ASSERT_GT(control_->KMh, 60);
  car_->throttle = -1;  // the handbrake locks the rear wheels
  rt_.Step(60, kDt);
  OstrelSkidMarkPool* pool = OstrelSkidMarkPool::Find(rt_.scene());
  ASSERT_NE(pool, nullptr);
  ASSERT_GE(pool->mark_count(), 2);
  // Entry 2 belongs to a rear wheel, one of those the handbrake locks. The mark hangs under the
  // pool and not under the car, which is why this pointer can still be read after the car is
  // destroyed.
  const eng::MeshFilter* rear = control_->memory[2].mark.Get();
  ASSERT_NE(rear, nullptr);
  EXPECT_EQ(rear->shared_mesh()->name, "Skidmark Mesh TD");
  // A ribbon has two vertices per cross-section and six indices per segment, so six vertices mean
  // at least two segments.
  EXPECT_GE(rear->shared_mesh()->vertices.size(), 6u);
  EXPECT_EQ(rear->shared_mesh()->indices.size() % 6, 0u);
  EXPECT_EQ(rear->object().transform().parent(), &pool->object().transform());

  const int marks = pool->mark_count();
  rt_->Destroy(&car_->object());
  rt_.Step(2, kDt);
  // Destroying the car returns every mark it held; none is deleted and none stays taken.
  EXPECT_EQ(pool->free_count(), marks);
  EXPECT_GE(rear->shared_mesh()->vertices.size(), 6u);  // the mark stays on the road
}

TEST_F(OstrelCarTest, AFullPoolHandsTheOldestReturnedMarkToTheNextCar) {
  OstrelSkidMarkPool& pool = OstrelSkidMarkPool::Of(rt_.scene(), "Transparent/Diffuse");
  // Nothing is released while this fills up, so each Take has to add a new mark until the limit is
  // reached.
  std::vector<eng::MeshFilter*> taken;
  while (pool.mark_count() < OstrelSkidMarkPool::kMaxMarks) taken.push_back(pool.Take("FD"));
  EXPECT_EQ(pool.Take("FE"), nullptr);  // every mark belongs to a live car
  // Gives the mark some old geometry, so that the empty mesh checked after reuse proves Take
  // cleared it.
  taken[0]->mesh()->vertices.resize(8);
  // The order of the two releases matters: the mark returned first must be the one handed out
  // next.
  pool.Release(taken[0]);
  pool.Release(taken[1]);
  eng::MeshFilter* again = pool.Take("TE");
  EXPECT_EQ(again, taken[0]);
  EXPECT_TRUE(again->shared_mesh()->vertices.empty());
  EXPECT_EQ(again->object().name(), "RenderDasSkidMarksTE");
  EXPECT_EQ(pool.mark_count(), OstrelSkidMarkPool::kMaxMarks);
}

TEST(OstrelSkidMarkTrim, DropsTheOldestQuarterAndKeepsTheRibbonWhole) {
  eng::Mesh mesh;
  // One pair more than half the limit puts the mesh just above the maximum, so Trim has something
  // to cut.
  const uint32_t pairs = OstrelSkidMarkPool::kMaxVertices / 2 + 1;
  for (uint32_t i = 0; i < pairs; ++i) {
    // The x coordinate records the pair's number, which later shows which end of the ribbon was
    // cut.
    mesh.vertices.push_back({{static_cast<float>(i), 0, 0}});
    mesh.vertices.push_back({{static_cast<float>(i), 0, 1}});
    if (i == 0) continue;
    // Here n is the vertex count once pair i is in. For i = 1 it is 4, and the two triangles are
    // 2, 0, 1 and 1, 3, 2, joining this pair to the one before.
    const uint32_t n = 2 * i + 2;
    mesh.indices.insert(mesh.indices.end(), {n - 2, n - 4, n - 3, n - 3, n - 1, n - 2});
  }
  OstrelSkidMarkPool::Trim(mesh);
  const size_t left = mesh.vertices.size();
  EXPECT_LT(left, OstrelSkidMarkPool::kMaxVertices);
  EXPECT_EQ(left % 2, 0u);
  ASSERT_FALSE(mesh.indices.empty());
  for (uint32_t index : mesh.indices) EXPECT_LT(index, left);
  // Segments number one fewer than pairs: 8 vertices make 4 pairs, 3 segments and 18 indices.
  EXPECT_EQ(mesh.indices.size(), (left / 2 - 1) * 6);
  // The last vertex still belongs to the newest pair, so the cut came off the old end.
  EXPECT_FLOAT_EQ(mesh.vertices.back().position.x, static_cast<float>(pairs - 1));
}

}  // namespace
