// Two peers in one room: the owner simulates the car, the other copy only shows it.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/wheel_collider.h"
#include "tests/vehicles/vehicle_net_fixture.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"

namespace {

using RemoteCarTest = VehicleNetTest;

TEST_F(RemoteCarTest, OnlyTheOwnerDrives) {
  sc_vehicle* owner = owner_;
  sc_vehicle* copy = copy_;
  ASSERT_TRUE(owner && copy);
  ASSERT_TRUE(owner->IsOwner());
  ASSERT_FALSE(copy->IsOwner());
  for (sc_vehicle* v : {owner, copy}) {
    v->EngineStart();
    v->throttle = 1;
  }
  auto* control = copy->GetComponent<VehicleControl>();
  auto* driven = owner->GetComponent<VehicleControl>();
  ASSERT_EQ(control->wheels.size(), 4u);
  // The owner drives off; the copy turns its wheels by the revolutions replication brings, on
  // whichever frame they arrive.
  ASSERT_TRUE(session_.StepUntil([&] {
    return driven->wheels[2].collider->rpm() > 10 && control->wheels[0].rotation != 0;
  })) << "owner's rpm " << driven->wheels[2].collider->rpm() << ", copy's received "
      << copy->net_throttle;
  for (const auto& w : control->wheels) {
    EXPECT_EQ(w.collider->motor_torque, 0);
    EXPECT_EQ(w.collider->brake_torque, 0);
    EXPECT_FLOAT_EQ(w.collider->forward_friction.stiffness, 0.5f);
  }
  EXPECT_EQ(copy->gear, 0);
}

}  // namespace
