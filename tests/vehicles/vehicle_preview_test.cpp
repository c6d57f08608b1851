// A shop's preview vehicle stands still, shows itself and reports its bars.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/vehicle_preview.h"

namespace {

class VehiclePreviewTest : public VehicleTest {};

// Each case loads a live vehicle 2 m up, turns it into a preview and then runs 30 frames: removal
// of the body is deferred, and a fall would need time to show.
TEST_F(VehiclePreviewTest, APreviewStandsStillAndShowsItsBars) {
  struct Case {
    const char* name;
    // The expected full-scale ends of the bars, not the vehicle's own figures: 100 for the
    // helicopter, 300 for the car and the bike.
    float power_max;
    float speed_max;
  } cases[] = {{"Sedan", 300, 300}, {"BikeSport", 300, 300}, {"HeliCivil", 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(R"({"template": "vehicles/)" + std::string(c.name) + R"(", "position": [0, 2, 0]})");
    sc_vehicle* v = Find(c.name);
    ASSERT_NE(v, nullptr);
    // Throttle is on before the call, so a controller left enabled would have input to act on in
    // the frames below.
    v->throttle = 1;
    // A copy, so it can still be compared after the frames have run.
    const ClassVehiclePreviewBars bars = PrepareVehiclePreview(v->object());
    rt_.Step(30);
    EXPECT_EQ(v->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_EQ(v->GetComponent<eng::network_view>(), nullptr);
    EXPECT_FALSE(v->enabled());
    if (auto* car = v->GetComponent<VehicleControl>()) EXPECT_FALSE(car->enabled());
    // Controllers differ by vehicle, so each kind is checked only where it is found.
    if (auto* bike = v->GetComponent<BikeControl>()) {
      EXPECT_FALSE(bike->enabled());
      // A bike's bars carry the raw values of its settings, not a share of the maximum.
      EXPECT_EQ(bars.power, bike->bikeSetting.bikePower);
      EXPECT_EQ(bars.speed, bike->bikeSetting.LimitForwardSpeed);
      EXPECT_NEAR(bike->bikeSetting.MainBody->local_euler_angles().z, 0, 0.01f)
          << "a preview bike is not tilted onto its stand";
    }
    // The body goes at the end of the first frame, so it may sink by a physics step.
    EXPECT_NEAR(v->transform().position().y, 2, 0.01f) << "it does not fall";
    EXPECT_GT(bars.power, 0);
    EXPECT_GT(bars.speed, 0);
    EXPECT_EQ(bars.power_max, c.power_max);
    EXPECT_EQ(bars.speed_max, c.speed_max);
    EXPECT_EQ(bars.health, static_cast<float>(v->health_max));
    EXPECT_EQ(bars.health_max, 5000);
  }
}

}  // namespace
