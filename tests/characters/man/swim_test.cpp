// A character in a water volume: told it swims, held up near the surface, and its dead body
// floats.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/characters/man_fixture.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Dry ground at x < 0, a pool 8 m deep at x > 0 whose surface is at y 0, lifting as the maps'.
const std::string kScene =
    std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + R"(,
  {"name": "Ground", "position": [-50, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"name": "Bed", "position": [50, -8.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"name": "Pool", "position": [50, 0, 0], "tag": "water", "components": [
    {"type": "BoxCollider", "fields": {"is_trigger": true, "center": [0, -4, 0],
                                       "size": [100, 8, 100]}},
    {"type": "sc_water", "fields": {"force": 1000, "water_line_force": 1}}]}
]})";

class SwimTest : public ManSceneTest {
 protected:
  SwimTest() : ManSceneTest(11) { Load(kScene); }
};

TEST_F(SwimTest, ASwimmerIsFlaggedAndKeptUpOnlyInTheWater) {
  sc_man* swimmer = Spawn({20, -3, 0});
  sc_man* walker = Spawn({-20, 0.1f, 0});
  ASSERT_TRUE(swimmer && walker);
  rt_.Step(150);
  EXPECT_TRUE(swimmer->swim);
  EXPECT_FALSE(walker->swim);
  // Held near the surface, not on the bed 8 m down.
  EXPECT_GT(swimmer->transform().position().y, -3);
}

TEST_F(SwimTest, ADeadBodyFloats) {
  sc_man* man = Spawn({20, -3, 0});
  ASSERT_NE(man, nullptr);
  rt_.Step(5);
  man->blocked = false;
  man->Damage(1000, {}, {}, 0);
  rt_.Step(300);
  ASSERT_TRUE(man->death);
  const eng::Transform* body = man->pelvis ? man->pelvis.Get() : &man->transform();
  EXPECT_GT(body->position().y, -4);
}

TEST_F(SwimTest, ARiderInTheWaterComesOffTheBikeAndSwims) {
  eng::Object* made =
      rt_->Instantiate("vehicles/BikeSport", {20, -0.3f, 0}, eng::Quaternion::Identity());
  sc_vehicle* bike = made ? made->GetComponent<sc_vehicle>() : nullptr;
  sc_man* rider = Spawn({18, 1, 0});
  ASSERT_TRUE(bike && rider);
  rt_.Step(1);
  rider->SitVehicle(bike, 0);
  ASSERT_EQ(rider->script_vehicle.Get(), bike);
  bike->rigid_body->set_velocity({0, 0, 10});  // ridden off the bank
  rt_.Step(150);
  EXPECT_TRUE(bike->crash);
  EXPECT_FALSE(rider->script_vehicle);
  EXPECT_FALSE(rider->death);
  EXPECT_TRUE(rider->swim);
  EXPECT_GT(rider->transform().position().y, -3);
}

}  // namespace
